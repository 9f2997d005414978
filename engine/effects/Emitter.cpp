/*
 * Runs a particle system: builds it from a description file, creates particles with random spread
 * around the configured values, and ages and moves them each frame. The update emits first and
 * then ages the whole list, so a new particle takes its first step in the frame it is born.
 * Spawning turns start and end values into per-second rates, which advancing then adds up over
 * time. A particle's birth point and its displacement are stored apart and joined only when
 * positions are asked for, which is what lets the three position types share one simulation.
 */
#include "engine/effects/Emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Diag.h"
#include "engine/resources/Textures.h"
#include "engine/services/Files.h"

namespace eg {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float clampUnit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// One draw from the shared generator seeds this emitter's own, so emitters differ from each other
// until seed() is called. The clamp must come before the reserve, because a negative count cast to
// size_t would ask for an enormous allocation.
Emitter::Emitter(int totalParticles) : rng_(Rng::shared().next()) {
    config_.totalParticles = std::clamp(totalParticles, 0, EmitterConfig::MAX_PARTICLES);
    particles_.reserve(static_cast<std::size_t>(config_.totalParticles));
}

Emitter* Emitter::fromFile(const std::string& path) {
    const std::string text = Files::instance().getStringFromFile(path);
    EmitterConfig config;
    std::string error;
    // Empty text short-circuits the parse, so for a missing file the log line ends with an empty
    // reason.
    if (text.empty() || !EmitterConfig::fromPlist(text, config, &error)) {
        Diag::log(Diag::ERROR, "Emitter: cannot read particle file \"%s\" %s", path.c_str(),
                  error.c_str());
        return nullptr;
    }
    // The constructor uses the count only to reserve storage; setConfig() then brings in the
    // settings themselves.
    Emitter* emitter = create<Emitter>(config.totalParticles);
    emitter->setConfig(config);
    Texture* texture = nullptr;
    if (!config.textureFile.empty()) {
        // The folder keeps its slash: "fx/fire.plist" gives "fx/". A path without a slash gives an
        // empty folder, and then both candidates are the same name.
        const std::string beside = folderOf(path) + config.textureFile;
        Files& files = Files::instance();
        const std::string found = files.isFileExist(beside) ? beside : config.textureFile;
        if (files.isFileExist(found)) {
            texture = Textures::instance().add(found);
        }
    }
    // The embedded image is a fallback, used only when the named file gave no texture. The suffix
    // gives it a name distinct from the description's own path.
    if (!texture && !config.textureImage.empty()) {
        texture = Textures::instance().addEncoded(path + "#image", config.textureImage);
    }
    emitter->setTexture(texture);
    return emitter;
}

// Live particles keep the rates they were spawned with, though advance() reads the gravity vector
// from the config and so follows a change at once. Lowering the limit drops the surplus from the
// end of the list.
void Emitter::setConfig(const EmitterConfig& config) {
    config_ = config;
    config_.totalParticles = std::clamp(config.totalParticles, 0, EmitterConfig::MAX_PARTICLES);
    if (particles_.size() > static_cast<std::size_t>(config_.totalParticles)) {
        particles_.resize(static_cast<std::size_t>(config_.totalParticles));
    }
}

void Emitter::setTotalParticles(int total) {
    config_.totalParticles = std::clamp(total, 0, EmitterConfig::MAX_PARTICLES);
    if (particles_.size() > static_cast<std::size_t>(config_.totalParticles)) {
        particles_.resize(static_cast<std::size_t>(config_.totalParticles));
    }
}

void Emitter::stop() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.0f;
}

void Emitter::reset() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void Emitter::onEnter() {
    Node::onEnter();
    if (!isEachFrameOn()) {
        onEachFrame(1);
    }
}

// ---- simulation -----------------------------------------------------------------------------

void Emitter::update(float dt) {
    // Emit while active, and stop once the duration has passed.
    if (active_) {
        const float rate = config_.effectiveEmissionRate();
        if (rate > 0.0f) {
            // At 50 particles per second the interval is 0.02. A frame of 0.05 s emits two
            // particles and leaves about 0.01 in the counter for the next frame, so the average
            // rate holds whatever the frame length.
            const float interval = 1.0f / rate;
            // Time is banked only while there is room. Otherwise a full system would save up
            // credit and release it as a burst once particles died.
            if (particles_.size() < static_cast<std::size_t>(config_.totalParticles)) {
                emitCounter_ += dt;
            }
            while (particles_.size() < static_cast<std::size_t>(config_.totalParticles) &&
                   emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (config_.duration >= 0.0f && elapsed_ > config_.duration) {
            stop();
        }
    }
    // Age and move every particle; the dead leave (order does not matter for drawing).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, so removal costs the same at any index: [A, B, C]
            // without A becomes [C, B]. The index must stay put, since the slot now holds a
            // particle that has not been aged this frame.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }
    // A finished system with auto-remove leaves its parent.
    if (!active_ && particles_.empty() && autoRemove_ && parent()) {
        // Kept as the last step because the parent may hold the final reference to this emitter.
        removeFromParent(true);
    }
}

void Emitter::emit() {
    particles_.emplace_back();
    spawn(particles_.back());
}

Color4F Emitter::spreadColor(Color4F value, Color4F variance) {
    return {clampUnit(spread(value.r, variance.r)), clampUnit(spread(value.g, variance.g)),
            clampUnit(spread(value.b, variance.b)), clampUnit(spread(value.a, variance.a))};
}

void Emitter::spawn(Particle& p) {
    const EmitterConfig& c = config_;
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVariance));
    // The floor only protects the divisions below. A particle whose life came out as zero keeps
    // timeToLive at zero and is removed by the same update that emitted it.
    const float life = std::max(p.timeToLive, 1e-6f);

    const Vec2 emissionPoint{spread(c.sourcePosition.x, c.sourcePositionVariance.x),
                             spread(c.sourcePosition.y, c.sourcePositionVariance.y)};
    p.offset = {};
    // Free and relative particles have their birth point converted once, with the transform of
    // this moment, so later movement of the emitter leaves it behind. A grouped one stays in node
    // space and follows the node.
    switch (c.positionType) {
        case EmitterConfig::PositionType::FREE:
            p.origin = toWorld(emissionPoint);
            break;
        case EmitterConfig::PositionType::RELATIVE:
            p.origin = nodeToParent().apply(emissionPoint);
            break;
        case EmitterConfig::PositionType::GROUPED:
            p.origin = emissionPoint;
            break;
    }

    p.color = spreadColor(c.startColor, c.startColorVariance);
    const Color4F end = spreadColor(c.endColor, c.endColorVariance);
    // Rates are per second over this particle's own life: alpha going from 1 to 0 in 2 s gives
    // -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};

    p.size = std::max(0.0f, spread(c.startSize, c.startSizeVariance));
    // Only the exact marker value counts. A zero rate then preserves the randomly spread start
    // size, which the configured start size alone would not.
    if (c.endSize == EmitterConfig::SAME_AS_START) {
        p.deltaSize = 0.0f;
    } else {
        p.deltaSize = (std::max(0.0f, spread(c.endSize, c.endSizeVariance)) - p.size) / life;
    }
    p.rotation = spread(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (spread(c.endSpin, c.endSpinVariance) - p.rotation) / life;

    // In gravity mode this angle is the launch direction; in radius mode it is the starting place
    // on the circle.
    const float angle = spread(c.angle, c.angleVariance) * kRadiansPerDegree;
    if (c.mode == EmitterConfig::Mode::GRAVITY) {
        const float speed = spread(c.gravity.speed, c.gravity.speedVariance);
        p.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = spread(c.gravity.radialAccel, c.gravity.radialAccelVariance);
        p.tangentialAccel = spread(c.gravity.tangentialAccel, c.gravity.tangentialAccelVariance);
    } else {
        p.radius = spread(c.radius.startRadius, c.radius.startRadiusVariance);
        p.deltaRadius = (spread(c.radius.endRadius, c.radius.endRadiusVariance) - p.radius) / life;
        p.angle = angle;
        // Despite the field's name it holds radians per second, matching p.angle. The rotation
        // fields above are not converted.
        p.degreesPerSecond =
            spread(c.radius.rotatePerSecond, c.radius.rotatePerSecondVariance) * kRadiansPerDegree;
        p.offset = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
}

void Emitter::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterConfig::Mode::GRAVITY) {
        // Radial acceleration pushes away from the emission point, tangential turns around it.
        const Vec2 radial = p.offset.normalized();
        // This is the radial vector turned a quarter turn: (1, 0) becomes (0, 1). At zero offset
        // both are zero, so a fresh gravity particle is first driven only by its launch velocity
        // and gravity.
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity.gravity;
        // Velocity changes before position, so the new velocity already counts in this step. From
        // rest, an acceleration of -100 over 0.1 s gives a velocity of -10 and a move of -1.
        p.direction += acceleration * dt;
        p.offset += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.offset = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    // The clamps stop the last step of a life, which can be long, from carrying a colour or size
    // past its valid range.
    p.color = {
        clampUnit(p.color.r + p.deltaColor.r * dt), clampUnit(p.color.g + p.deltaColor.g * dt),
        clampUnit(p.color.b + p.deltaColor.b * dt), clampUnit(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void Emitter::localPositions(std::vector<Vec2>& out) const {
    out.clear();
    out.reserve(particles_.size());
    Affine toNode = Affine::identity();
    if (config_.positionType == EmitterConfig::PositionType::FREE) {
        toNode = worldToNode();
    } else if (config_.positionType == EmitterConfig::PositionType::RELATIVE) {
        toNode = nodeToParent().inverse();
    }
    // Only the birth point goes through the transform; the displacement is added afterwards, along
    // the node's own axes. If a free emitter moves 10 to the right without rotation or scale, an
    // old origin at its former place maps to x = -10, so the particle stays where it was in the
    // world.
    for (const Particle& p : particles_) {
        out.push_back(toNode.apply(p.origin) + p.offset);
    }
}

}  // namespace eg
