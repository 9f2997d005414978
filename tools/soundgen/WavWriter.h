#pragma once

#include <string>
#include <vector>

// Writes mono 16-bit PCM WAV files, the plainest form every audio decoder reads.
class WavWriter {
public:
    static bool write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};
