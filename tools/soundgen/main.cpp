// Renders the game's music and effects as WAV files into the folder given on the command
// line (the packaged "sounds" folder).
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundBook.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const SoundBook::Recipe& recipe : SoundBook::recipes()) {
        Synth synth = recipe.render();
        if (!recipe.loops) {
            synth.trimTail(0.001, 0.05);
        }
        synth.normalise(recipe.rms, SoundBook::kCeiling);
        const std::string path = (dir / (recipe.name + ".wav")).string();
        if (!WavWriter::write(path, synth.samples(), Synth::kSampleRate)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
