#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace eg {

// Every setting of a particle emitter, as particle description files (XML property lists with
// the customary emitter keys) carry them. Sizes and positions are points, angles degrees,
// times seconds. Copying a config copies an emitter's whole behaviour.
struct EmitterConfig {
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // Where live particles stay when the emitter moves: in the world (free), following the
    // emitter's parent (relative), or moving with the emitter itself (grouped).
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };
    // An end size of this value means "keep the start size".
    static constexpr float SAME_AS_START = -1.0f;
    // The most particles one emitter keeps; a description asking for more gets this many.
    static constexpr int MAX_PARTICLES = 10'000;
    // The largest embedded image accepted, once inflated.
    static constexpr std::size_t MAX_IMAGE_BYTES = 8 * 1024 * 1024;

    int totalParticles = 0;
    // Seconds of emission; negative means endless.
    float duration = -1.0f;
    Mode mode = Mode::GRAVITY;
    PositionType positionType = PositionType::FREE;

    Vec2 sourcePosition;
    Vec2 sourcePositionVariance;
    float life = 1.0f;
    float lifeVariance = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    float startSize = 0.0f;
    float startSizeVariance = 0.0f;
    float endSize = SAME_AS_START;
    float endSizeVariance = 0.0f;
    float startSpin = 0.0f;
    float startSpinVariance = 0.0f;
    float endSpin = 0.0f;
    float endSpinVariance = 0.0f;
    Color4F startColor;
    Color4F startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor;
    Color4F endColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    // Particles per second; zero means total particles / life.
    float emissionRate = 0.0f;
    BlendFunc blend = BlendFunc::alphaBlend();

    struct Gravity {
        Vec2 gravity;
        float speed = 0.0f;
        float speedVariance = 0.0f;
        float tangentialAccel = 0.0f;
        float tangentialAccelVariance = 0.0f;
        float radialAccel = 0.0f;
        float radialAccelVariance = 0.0f;
    } gravity;

    struct Radius {
        float startRadius = 0.0f;
        float startRadiusVariance = 0.0f;
        float endRadius = 0.0f;
        float endRadiusVariance = 0.0f;
        float rotatePerSecond = 0.0f;
        float rotatePerSecondVariance = 0.0f;
    } radius;

    // The image by file name (relative to the description file), and/or the image itself when
    // the description embeds it (decoded PNG bytes).
    std::string textureFile;
    std::vector<std::uint8_t> textureImage;

    float effectiveEmissionRate() const;

    // Reads a description's text. False, with a reason, when it is not a property list with a
    // particle count.
    static bool fromPlist(const std::string& xml, EmitterConfig& out, std::string* error = nullptr);
};

}  // namespace eg
