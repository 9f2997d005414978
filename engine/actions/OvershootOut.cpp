#include "engine/actions/OvershootOut.h"

namespace eg {

float OvershootOut::ease(float t) const {
    // The classic overshoot of about 10 %.
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.0f;
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

}  // namespace eg
