// Renders the game's music and effects as WAV files into the folder given on the command
// line (the packaged "sounds" folder).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "SoundBook.h"
#include "WavWriter.h"

namespace {

void printUsage(std::FILE* to, const char* program) {
    std::fprintf(to,
                 "usage: %s OUTPUT_DIR\n"
                 "Synthesises the game's music and effects as WAV files into OUTPUT_DIR\n"
                 "(created when missing), one file per sound, the same bytes on every run.\n",
                 program);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout, argv[0]);
        return 0;
    }
    // An option is never taken for a folder name.
    if (argc != 2 || argv[1][0] == '-') {
        printUsage(stderr, argv[0]);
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
