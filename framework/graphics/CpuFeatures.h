#pragma once
// Which vector instruction set the pixel loops run on. Decided once, at the first draw, from
// what the processor (and the system) supports; PELLORIN_SIMD=sse2|avx2|avx512 may ask for a
// lower one, for tests and for comparing speeds.
#include <optional>
#include <string_view>

namespace Sexy {

enum class SimdLevel { Sse2 = 0, Avx2 = 1, Avx512 = 2 };

// The best level this processor runs.
SimdLevel SupportedSimdLevel();
// The level the renderer uses (chosen once; the first call reports it on stderr).
SimdLevel ActiveSimdLevel();
const char* SimdLevelName(SimdLevel level);
std::optional<SimdLevel> ParseSimdLevel(std::string_view name);
// The level to use given what the processor supports and the override asked for (null: none).
// An unknown name or one above the processor's is ignored, with `warning` set to say why.
SimdLevel ChooseSimdLevel(SimdLevel supported, const char* requested, std::string* warning);

} // namespace Sexy
