#pragma once
// Renders a score into stereo samples: one voice per note, then reverb and echo, then the level.
#include <vector>

#include "Score.h"

namespace soundgen {

struct StereoBuffer {
    int sampleRate = 44100;
    std::vector<float> left, right;
    size_t Frames() const { return left.size(); }
};

// A looping score comes out circular: what rings past its end (note tails, reverb, echoes) is
// folded back onto its start, so playing it end to start has no seam.
StereoBuffer Render(const Score& score);

} // namespace soundgen
