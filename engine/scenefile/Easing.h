#pragma once

#include <optional>
#include <string>

namespace eg {

// The shape of one timeline segment, from a keyframe to the next. Scene files name the shape on
// the keyframe where the segment starts; `instant` holds that keyframe's value until the next.
class Easing {
public:
    enum class Kind { INSTANT, LINEAR, EASE_IN, EASE_OUT, EASE_IN_OUT, BACK_IN, BACK_OUT };

    Easing() = default;
    Easing(Kind kind, float rate = 2.0f) : kind_(kind), rate_(rate) {}

    // The name used in scene files ("easeOut" …), or nothing for an unknown name.
    static std::optional<Kind> kindFromName(const std::string& name);

    Kind kind() const { return kind_; }
    float rate() const { return rate_; }
    // Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1.
    float apply(float t) const;

    bool operator==(const Easing&) const = default;

private:
    Kind kind_ = Kind::LINEAR;
    float rate_ = 2.0f;
};

}  // namespace eg
