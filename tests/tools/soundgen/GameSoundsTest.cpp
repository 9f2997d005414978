// Measures the synthesised game sounds in the packaged resource root: each must be there,
// decodable as plain PCM, short, not clipped, and as loud as the rest of its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Pcm {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<double> samples;  // -1..1
};

std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// Reads the "fmt " and "data" chunks of a RIFF WAVE file; empty samples when malformed.
Pcm readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return pcm;
    }
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            break;
        }
        if (id == "fmt ") {
            pcm.channels = static_cast<int>(le(bytes, body + 2, 2));
            pcm.sampleRate = static_cast<int>(le(bytes, body + 4, 4));
            pcm.bits = static_cast<int>(le(bytes, body + 14, 2));
        } else if (id == "data" && pcm.bits == 16) {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                const auto raw = static_cast<std::int16_t>(le(bytes, body + i, 2));
                pcm.samples.push_back(raw / 32768.0);
            }
        }
        at = body + size + (size & 1);
    }
    return pcm;
}

double decibels(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
    double rmsDb;  // loudness target
};

// Effects share one loudness; the music sits 4 dB under them.
const Expected kSounds[] = {
    {"ui", 10.0, 30.0, -22.0},      {"button", 0.04, 0.2, -18.0},   {"hint", 0.3, 1.0, -18.0},
    {"shuffle", 0.2, 0.8, -18.0},   {"link", 0.08, 0.4, -18.0},     {"wrong", 0.2, 0.8, -18.0},
    {"correct", 0.2, 0.8, -18.0},   {"excellent", 0.5, 1.5, -18.0}, {"extra", 0.15, 0.6, -18.0},
    {"coin_fly", 0.15, 0.6, -18.0},
};

}  // namespace

TEST(GameSounds, EachIsShortUnclippedAndNormalised) {
    for (const Expected& expected : kSounds) {
        SCOPED_TRACE(expected.name);
        const Pcm pcm = readWav(std::string(WORDLOOM_RESOURCE_DIR) + "/respub/sounds/" +
                                expected.name + ".wav");
        ASSERT_EQ(pcm.channels, 1);
        ASSERT_EQ(pcm.sampleRate, 44100);
        ASSERT_FALSE(pcm.samples.empty());

        const double seconds = static_cast<double>(pcm.samples.size()) / pcm.sampleRate;
        double peak = 0.0, sum = 0.0;
        for (double s : pcm.samples) {
            peak = std::max(peak, std::fabs(s));
            sum += s * s;
        }
        const double rms = std::sqrt(sum / static_cast<double>(pcm.samples.size()));

        EXPECT_GE(seconds, expected.minSeconds);
        EXPECT_LE(seconds, expected.maxSeconds);
        EXPECT_LE(decibels(peak), -0.9) << "clips";
        EXPECT_GE(decibels(peak), -14.0) << "too quiet";
        EXPECT_NEAR(decibels(rms), expected.rmsDb, 1.0);
    }
}

TEST(GameSounds, EffectsEndInSilenceAndTheMusicLoopsWithoutASeam) {
    for (const Expected& expected : kSounds) {
        SCOPED_TRACE(expected.name);
        const Pcm pcm = readWav(std::string(WORDLOOM_RESOURCE_DIR) + "/respub/sounds/" +
                                expected.name + ".wav");
        ASSERT_GT(pcm.samples.size(), 2u);
        const double first = pcm.samples.front();
        const double last = pcm.samples.back();
        if (std::string(expected.name) == "ui") {
            // The jump from the last sample back to the first must look like any step
            // inside the track (within its 99th percentile), or every loop would click.
            std::vector<double> steps;
            for (std::size_t i = 1; i < pcm.samples.size(); ++i) {
                steps.push_back(std::fabs(pcm.samples[i] - pcm.samples[i - 1]));
            }
            std::sort(steps.begin(), steps.end());
            EXPECT_LE(std::fabs(first - last), steps[steps.size() * 99 / 100]);
        } else {
            EXPECT_LT(std::fabs(last), 0.01) << "cut off while sounding";
        }
    }
}
