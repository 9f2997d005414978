/*
 * Raises progress to the power 1 / `rate_`: with rate 2, 0.25 becomes 0.5.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace eg {

float EaseOut::ease(float t) const {
    // A rate of zero or less leaves progress linear.
    return rate_ > 0.0f ? std::pow(t, 1.0f / rate_) : t;
}

}  // namespace eg
