#include "libOrvSDK/core/OrvCrypto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "common/HexCipher.h"

// MD5 as RFC 1321 defines it, computed here rather than through a crypto library: the game
// digests only a few short texts and files, and loading and initialising such a library
// costs more of a start than all of them together.
namespace {

using Block = std::array<std::uint32_t, 16>;
using State = std::array<std::uint32_t, 4>;

// The per-step constants: the integer part of 2^32 × |sin(i + 1)| (exact in doubles).
const std::array<std::uint32_t, 64>& sineTable() {
    static const std::array<std::uint32_t, 64> table = [] {
        std::array<std::uint32_t, 64> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = static_cast<std::uint32_t>(
                std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
        }
        return made;
    }();
    return table;
}

constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

std::uint32_t rotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

void addBlock(State& state, const Block& words) {
    const std::array<std::uint32_t, 64>& sines = sineTable();
    std::uint32_t a = state[0];
    std::uint32_t b = state[1];
    std::uint32_t c = state[2];
    std::uint32_t d = state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        std::uint32_t mixed = 0;
        int word = 0;
        if (round == 0) {
            mixed = (b & c) | (~b & d);
            word = step;
        } else if (round == 1) {
            mixed = (d & b) | (~d & c);
            word = (5 * step + 1) % 16;
        } else if (round == 2) {
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
        } else {
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
        }
        mixed += a + sines[step] + words[word];
        a = d;
        d = c;
        c = b;
        b += rotateLeft(mixed, kShifts[round * 4 + step % 4]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Words are little-endian: byte n of a block is bits 8 × (n % 4) of word n / 4.
Block wordsOf(const std::uint8_t* bytes) {
    Block words{};
    for (std::size_t n = 0; n < 64; ++n) {
        words[n / 4] |= static_cast<std::uint32_t>(bytes[n]) << (8 * (n % 4));
    }
    return words;
}

std::string digestOf(const std::string& bytes) {
    State state = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    const std::size_t whole = size / 64 * 64;
    for (std::size_t start = 0; start < whole; start += 64) {
        addBlock(state, wordsOf(data + start));
    }
    // The rest of the message, a 0x80 byte, zeros up to 56 mod 64, then the length in bits as
    // 64 bits: one block or two.
    std::array<std::uint8_t, 128> tail{};
    const std::size_t rest = size - whole;
    std::copy(data + whole, data + size, tail.begin());
    tail[rest] = 0x80;
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (std::size_t n = 0; n < 8; ++n) {
        tail[tailSize - 8 + n] = static_cast<std::uint8_t>(bits >> (8 * n));
    }
    for (std::size_t start = 0; start < tailSize; start += 64) {
        addBlock(state, wordsOf(tail.data() + start));
    }
    std::string digest(16, '\0');
    for (std::size_t n = 0; n < digest.size(); ++n) {
        digest[n] = static_cast<char>(state[n / 4] >> (8 * (n % 4)));
    }
    return digest;
}

}  // namespace

std::string OrvCrypto::CalcMD5(const std::string& bytes) {
    return HexCipher::toHex(digestOf(bytes));
}
