#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The RC4 keystream of one key, handed out in runs that continue one another, so that a text
// can be enciphered or deciphered whole or piece by piece with the same result.
class Rc4Keystream {
public:
    // An empty key leaves the identity permutation.
    explicit Rc4Keystream(const std::string& key);

    // Calls `use(n, k)` with the next `count` keystream bytes k, n counting from 0 in this run.
    // The indexes stay in locals during the run, so that the caller's byte writes, which may
    // alias anything, do not force them through memory.
    template <class Use>
    void forEach(std::size_t count, Use use) {
        std::uint32_t i = i_;
        std::uint32_t j = j_;
        for (std::size_t n = 0; n < count; ++n) {
            i = (i + 1) & 0xff;
            const std::uint32_t atI = state_[i];
            j = (j + atI) & 0xff;
            const std::uint32_t atJ = state_[j];
            state_[i] = atJ;
            state_[j] = atI;
            use(n, static_cast<std::uint8_t>(state_[(atI + atJ) & 0xff]));
        }
        i_ = i;
        j_ = j;
    }

private:
    // 32-bit slots: this loop, bound by its loads and stores of the permutation, runs faster
    // with them than with byte slots.
    std::array<std::uint32_t, 256> state_;
    std::uint32_t i_ = 0;
    std::uint32_t j_ = 0;
};
