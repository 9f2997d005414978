#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rng.h"
#include "engine/effects/EmitterConfig.h"
#include "engine/nodes/Node.h"
#include "engine/resources/Texture.h"

namespace eg {

// A particle system: emits particles at the configured rate while active (for `duration`
// seconds, or forever when negative) and moves, spins, resizes and recolours every live one
// each frame, in gravity or radius mode. Stopping ends emission and lets live particles run
// out; resetting starts over. With auto-remove on, the system removes itself from its parent
// once stopped and empty. The per-frame update is scheduled at priority 1 on entering the
// stage unless one is already set. The renderer reads `particles()` and `localPositions()`.
class Emitter : public Node {
public:
    struct Particle {
        // Displacement from the emission point; `origin` is that point (in world space for
        // free particles, in the parent's space for relative ones, in node space for grouped).
        Vec2 offset;
        Vec2 origin;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // Radius mode.
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };

    explicit Emitter(int totalParticles = 0);

    // An autoreleased system from a description file (the texture resolved next to it, or the
    // embedded image); null (logged) when the file is missing or not a particle description.
    static Emitter* fromFile(const std::string& path);

    const EmitterConfig& config() const { return config_; }
    // Copies every setting (a template copy); the live particles are kept.
    void setConfig(const EmitterConfig& config);
    int totalParticles() const { return config_.totalParticles; }
    void setTotalParticles(int total);
    float duration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    EmitterConfig::PositionType positionType() const { return config_.positionType; }
    void setPositionType(EmitterConfig::PositionType type) { config_.positionType = type; }
    BlendFunc blend() const { return config_.blend; }
    void setBlend(BlendFunc blend) { config_.blend = blend; }
    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }

    bool isActive() const { return active_; }
    void stop();
    void reset();
    bool autoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Seconds since emission started.
    float elapsed() const { return elapsed_; }

    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Every live particle's centre in this node's space, in `particles()` order.
    void localPositions(std::vector<Vec2>& out) const;

    // Seeds this system's own generator (tests and replays).
    void seed(std::uint64_t seed) { rng_.seed(seed); }

    void onEnter() override;
    void update(float dt) override;

private:
    void emit();
    void spawn(Particle& p);
    void advance(Particle& p, float dt) const;
    float spread(float value, float variance) { return value + variance * rng_.symmetric(); }
    Color4F spreadColor(Color4F value, Color4F variance);

    EmitterConfig config_;
    Retained<Texture> texture_;
    std::vector<Particle> particles_;
    Rng rng_;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
};

}  // namespace eg
