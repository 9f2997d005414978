/*
 * Turns the text of a property list into a complete set of emitter settings. Each setting is read
 * by key into a local config, with explicit defaults where a missing key needs one, and the result
 * is moved to the caller only at the end, so a failed read leaves the caller's config untouched.
 * An embedded image passes through base64 decoding and then, if it is compressed, through zlib
 * with a size limit. The emission rate is worked out on demand rather than stored, so it follows
 * later changes to the count or life.
 */
#include "engine/effects/EmitterConfig.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/resources/PlistDict.h"

namespace eg {

namespace {

// GL enums fit in 16 bits.
constexpr float kMaxEnum = 65535.0f;

// Each character adds 6 bits, and a byte is taken off the top whenever 8 or more are waiting, so
// four characters give three bytes. For "TW" the values 19 and 22 make 1238; shifting off the 4
// spare bits leaves 77, the letter M. Fewer than 8 bits left at the end are dropped.
std::vector<std::uint8_t> decodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) {
            continue;  // padding, line breaks and spaces
        }
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// Embedded images are usually gzip- or zlib-compressed; plain PNG bytes pass through.
std::vector<std::uint8_t> inflateIfCompressed(std::vector<std::uint8_t> data) {
    // The size check comes first so that short data is never indexed. PNG data starts with 0x89
    // and matches neither test.
    const bool gzip = data.size() > 2 && data[0] == 0x1F && data[1] == 0x8B;
    const bool zlib = data.size() > 2 && data[0] == 0x78;
    if (!gzip && !zlib) {
        return data;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {  // +32: detect gzip or zlib headers
        return {};
    }
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    int status = Z_OK;
    // Input is supplied whole, so the loop ends at the stream's end or on an error. Truncated data
    // also ends it, because zlib reports a buffer error once it can make no progress.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Checked after every chunk, so the output never grows more than 16 KB past the limit. It
        // also overrides a stream that ended in this very chunk, which is then rejected too.
        if (out.size() > EmitterConfig::MAX_IMAGE_BYTES) {
            status = Z_MEM_ERROR;  // a small text inflating without end
        }
    }
    inflateEnd(&stream);
    // Partial output is discarded: a caller gets the whole image or nothing.
    return status == Z_STREAM_END ? out : std::vector<std::uint8_t>{};
}

// A whole number in [low, high] (a GL enum, say); `fallback` for anything else. Compared as
// floating point before the conversion, so no value is out of the integer's range.
std::uint32_t wholeNumber(const PlistDict& dict, const char* key, std::uint32_t fallback,
                          float high) {
    // With an upper bound of 65535, 770 is accepted, while -1, 770.5 and 70000 give the fallback.
    // NaN fails the comparisons and does the same.
    const float value = dict.number(key, static_cast<float>(fallback));
    return value >= 0.0f && value <= high && value == std::floor(value)
               ? static_cast<std::uint32_t>(value)
               : fallback;
}

Color4F readColor(const PlistDict& dict, const char* prefix, Color4F fallback) {
    // The prefix and channel name form the key: "finishColor" reads "finishColorRed" and so on.
    // Each channel falls back on its own.
    const std::string base(prefix);
    return {dict.number(base + "Red", fallback.r), dict.number(base + "Green", fallback.g),
            dict.number(base + "Blue", fallback.b), dict.number(base + "Alpha", fallback.a)};
}

}  // namespace

float EmitterConfig::effectiveEmissionRate() const {
    if (emissionRate > 0.0f) {
        return emissionRate;
    }
    // 100 particles with a life of 2 s give 50 per second, enough to replace them as they expire.
    // A life of zero gives a rate of zero, which the emitter treats as no emission.
    return life > 0.0f ? static_cast<float>(totalParticles) / life : 0.0f;
}

bool EmitterConfig::fromPlist(const std::string& xml, EmitterConfig& out, std::string* error) {
    PlistDict dict;
    if (!dict.parse(xml, error)) {
        return false;
    }
    // This key is what tells a particle description from any other valid property list.
    if (!dict.has("maxParticles")) {
        if (error) {
            *error = "no maxParticles";
        }
        return false;
    }
    EmitterConfig c;
    // Clamped while still a float, since converting a float beyond the range of int is undefined.
    c.totalParticles = static_cast<int>(
        std::clamp(dict.number("maxParticles"), 0.0f, static_cast<float>(MAX_PARTICLES)));
    c.duration = dict.number("duration", -1.0f);
    // Any value other than exactly 1 selects gravity mode.
    c.mode = dict.number("emitterType") == 1.0f ? Mode::RADIUS : Mode::GRAVITY;
    // A fraction or a number outside 0 to 2 becomes 0, which means free.
    const std::uint32_t positionType = wholeNumber(dict, "positionType", 0, 2.0f);
    c.positionType = positionType == 1   ? PositionType::RELATIVE
                     : positionType == 2 ? PositionType::GROUPED
                                         : PositionType::FREE;
    c.sourcePosition = {dict.number("sourcePositionx"), dict.number("sourcePositiony")};
    c.sourcePositionVariance = {dict.number("sourcePositionVariancex"),
                                dict.number("sourcePositionVariancey")};
    c.life = dict.number("particleLifespan", 1.0f);
    c.lifeVariance = dict.number("particleLifespanVariance");
    c.angle = dict.number("angle");
    c.angleVariance = dict.number("angleVariance");
    c.startSize = dict.number("startParticleSize");
    c.startSizeVariance = dict.number("startParticleSizeVariance");
    // A missing end size becomes the marker that makes the emitter hold each particle's start
    // size.
    c.endSize = dict.number("finishParticleSize", SAME_AS_START);
    c.endSizeVariance = dict.number("finishParticleSizeVariance");
    c.startSpin = dict.number("rotationStart");
    c.startSpinVariance = dict.number("rotationStartVariance");
    c.endSpin = dict.number("rotationEnd");
    c.endSpinVariance = dict.number("rotationEndVariance");
    c.startColor = readColor(dict, "startColor", {1, 1, 1, 1});
    c.startColorVariance = readColor(dict, "startColorVariance", {0, 0, 0, 0});
    c.endColor = readColor(dict, "finishColor", {1, 1, 1, 1});
    c.endColorVariance = readColor(dict, "finishColorVariance", {0, 0, 0, 0});
    c.emissionRate = dict.number("emissionRate");
    c.blend = {wholeNumber(dict, "blendFuncSource", BlendFunc::SRC_ALPHA, kMaxEnum),
               wholeNumber(dict, "blendFuncDestination", BlendFunc::ONE_MINUS_SRC_ALPHA, kMaxEnum)};
    // The two factors are judged together, so a rejected pair is replaced as a whole and never
    // half kept.
    if (!c.blend.valid()) {
        c.blend = BlendFunc::alphaBlend();
    }
    c.gravity.gravity = {dict.number("gravityx"), dict.number("gravityy")};
    c.gravity.speed = dict.number("speed");
    c.gravity.speedVariance = dict.number("speedVariance");
    c.gravity.tangentialAccel = dict.number("tangentialAcceleration");
    c.gravity.tangentialAccelVariance = dict.number("tangentialAccelVariance");
    c.gravity.radialAccel = dict.number("radialAcceleration");
    c.gravity.radialAccelVariance = dict.number("radialAccelVariance");
    // Particles start at the maximum radius and end at the minimum. With 100, 0 and a life of 2 s,
    // the radius shrinks by 50 per second.
    c.radius.startRadius = dict.number("maxRadius");
    c.radius.startRadiusVariance = dict.number("maxRadiusVariance");
    c.radius.endRadius = dict.number("minRadius");
    c.radius.endRadiusVariance = dict.number("minRadiusVariance");
    c.radius.rotatePerSecond = dict.number("rotatePerSecond");
    c.radius.rotatePerSecondVariance = dict.number("rotatePerSecondVariance");
    c.textureFile = dict.text("textureFileName").value_or("");
    if (auto data = dict.text("textureImageData"); data && !data->empty()) {
        // Image data that cannot be inflated leaves this empty, which Emitter::fromFile() takes as
        // no image; the description itself still loads.
        c.textureImage = inflateIfCompressed(decodeBase64(*data));
    }
    out = std::move(c);
    return true;
}

}  // namespace eg
