/*
 * Builds the key-dependent permutation that `forEach` later walks.
 */
#include "common/Rc4Keystream.h"

#include <utility>

Rc4Keystream::Rc4Keystream(const std::string& key) {
    for (std::uint32_t n = 0; n < 256; ++n) {
        state_[n] = n;
    }
    // Leaves before the modulo below, which would divide by zero.
    if (key.empty()) {
        return;
    }
    std::uint32_t j = 0;
    for (std::size_t n = 0; n < 256; ++n) {
        j = (j + state_[n] + static_cast<std::uint8_t>(key[n % key.size()])) & 0xff;
        std::swap(state_[n], state_[j]);
    }
}
