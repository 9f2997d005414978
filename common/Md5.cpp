/*
 * Computes the MD5 digest of a byte string held wholly in memory. The function of sets up four
 * state words, has compress fold each 64-byte block into them in order, does the same with a
 * padded tail, and writes the words out as 16 bytes. No state outlives a call.
 */
#include "common/Md5.h"

#include <cstring>

namespace {

// Per-round shift amounts and the sine-derived constants of RFC 1321, step by step.
constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::size_t kBlock = 64;

// bits has to lie between 1 and 31, since a shift by 32 is undefined; the shifts in kShift run
// from 4 to 23.
std::uint32_t rotateLeft(std::uint32_t value, std::uint32_t bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Built byte by byte so the result does not depend on the machine's byte order or on alignment: 01
// 02 03 04 gives 0x04030201.
std::uint32_t littleEndianWord(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

// One 64-byte block: four rounds of sixteen steps, each with its own mixing function and
// message word order.
void Md5::compress(State& state, const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        words[i] = littleEndianWord(block + 4 * i);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t step = 0; step < 64; ++step) {
        std::uint32_t mixed = 0;
        std::uint32_t word = 0;
        switch (step / 16) {
            case 0:
                mixed = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                // Visits each word once per round in a new order: step 16 takes word 1 and step 17
                // word 6.
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        const std::uint32_t next =
            b + rotateLeft(a + mixed + kSine[step] + words[word], kShift[step]);
        // The four values move round by one place, and only b receives a newly computed one.
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the state it started from, modulo 2^32, which chains the
    // blocks together.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// The message in whole blocks, then the padded tail: a 0x80 byte, zeros, and the length in
// bits as a little-endian 64-bit number, filling one or two last blocks.
Md5::Digest Md5::of(std::string_view bytes) {
    State state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // For 130 bytes this is 128, leaving a rest of 2.
    const std::size_t whole = bytes.size() - bytes.size() % kBlock;
    for (std::size_t at = 0; at < whole; at += kBlock) {
        compress(state, data + at);
    }
    std::uint8_t tail[2 * kBlock] = {};
    const std::size_t rest = bytes.size() - whole;
    // An empty view may have a null data pointer, which must not reach memcpy.
    if (rest > 0) {
        std::memcpy(tail, data + whole, rest);
    }
    tail[rest] = 0x80;
    // The marker byte and the length need 9 bytes: a rest of 55 just fills one block, while 56
    // needs two.
    const std::size_t tailSize = rest + 1 + 8 <= kBlock ? kBlock : 2 * kBlock;
    std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (std::size_t i = 0; i < 8; ++i, bits >>= 8) {
        tail[tailSize - 8 + i] = static_cast<std::uint8_t>(bits);
    }
    for (std::size_t at = 0; at < tailSize; at += kBlock) {
        compress(state, tail + at);
    }
    Digest digest;
    for (std::size_t i = 0; i < 16; ++i) {
        // Low byte first: digest[5] is bits 8 to 15 of state[1].
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (8 * (i % 4)));
    }
    return digest;
}
