#include "base/RandomHelper.h"

#include <cmath>
#include <cstdlib>
#include <utility>

int random(int a, int b) {
    if (b < a) {
        std::swap(a, b);
    }
    // 64-bit span: the full int range does not overflow.
    const long long span = static_cast<long long>(b) - a + 1;
    return static_cast<int>(a + lrand48() % span);
}

float randomF(float a, float b) {
    const double unit = static_cast<double>(lrand48()) / 2147483648.0;
    const float value = static_cast<float>(a + unit * (static_cast<double>(b) - a));
    // Rounding to float can reach b itself; the range stays open at the top.
    if (a < b && value >= b) {
        return std::nextafter(b, a);
    }
    return value;
}
