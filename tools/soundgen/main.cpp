// soundgen <score> <output.wav>
// Renders one score of assets/sound/ into a WAV file. The file appears whole or not at all: it is
// written beside its final name and renamed, so an interrupted build never leaves half a sound.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Score.h"
#include "Synth.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundgen <score> <output.wav>\n";
        return 2;
    }
    const std::string scorePath = argv[1], outPath = argv[2];
    const std::string tempPath = outPath + ".part";
    try {
        std::ifstream in(scorePath, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + scorePath);
        std::ostringstream text;
        text << in.rdbuf();
        const soundgen::Score score = soundgen::ParseScore(text.str(), scorePath);
        const soundgen::StereoBuffer buffer = soundgen::Render(score);
        soundgen::WriteWav(buffer, tempPath);
        std::filesystem::rename(tempPath, outPath);
    } catch (const std::exception& e) {
        std::error_code ignored;
        std::filesystem::remove(tempPath, ignored);
        std::cerr << "soundgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
