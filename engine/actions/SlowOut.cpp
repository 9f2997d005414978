/*
 * Eases progress by the inverse power; a rate of zero or less leaves it linear.
 */
#include "engine/actions/SlowOut.h"

#include <cmath>

namespace eg {

float SlowOut::ease(float t) const {
    return rate_ > 0.0f ? std::pow(t, 1.0f / rate_) : t;
}

}  // namespace eg
