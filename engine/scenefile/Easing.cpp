/*
 * Bends linear progress along the curve of the chosen kind, and finds kinds by their scene-file
 * names. The two ends are settled before any formula runs, so rounding cannot shift them.
 */
#include "engine/scenefile/Easing.h"

#include <cmath>
#include <utility>

namespace eg {

namespace {
// Overshoot of the back curves: about 10 % beyond the target.
constexpr float BACK_OVERSHOOT = 1.70158f;
}  // namespace

std::optional<Easing::Kind> Easing::kindFromName(const std::string& name) {
    static const std::pair<const char*, Kind> NAMES[] = {
        {"instant", Kind::INSTANT},  {"linear", Kind::LINEAR},         {"easeIn", Kind::EASE_IN},
        {"easeOut", Kind::EASE_OUT}, {"easeInOut", Kind::EASE_IN_OUT}, {"backIn", Kind::BACK_IN},
        {"backOut", Kind::BACK_OUT},
    };
    for (const auto& [text, kind] : NAMES) {
        if (name == text) {
            return kind;
        }
    }
    return std::nullopt;
}

float Easing::apply(float t) const {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (kind_) {
        case Kind::INSTANT:
            return 0.0f;
        case Kind::LINEAR:
            return t;
        case Kind::EASE_IN:
            return std::pow(t, rate_);
        case Kind::EASE_OUT:
            // Ease-in mirrored: at rate 2, t = 0.25 gives 0.4375, where ease-in gives 0.0625.
            return 1.0f - std::pow(1.0f - t, rate_);
        case Kind::EASE_IN_OUT:
            // Two half-size curves that meet at 0.5: at rate 2, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return t < 0.5f ? 0.5f * std::pow(2.0f * t, rate_)
                            : 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), rate_);
        case Kind::BACK_IN:
            // Dips below 0 first: t = 0.5 gives about -0.088. BACK_OUT mirrors it, giving about
            // 1.088, so callers must accept progress outside 0..1.
            return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
        case Kind::BACK_OUT: {
            const float u = t - 1.0f;
            return u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT) + 1.0f;
        }
    }
    return t;
}

}  // namespace eg
