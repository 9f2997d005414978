/*
 * Eases progress by a power: with rate 2, halfway gives 0.25.
 */
#include "engine/actions/SlowIn.h"

#include <cmath>

namespace eg {

float SlowIn::ease(float t) const {
    return std::pow(t, rate_);
}

}  // namespace eg
