#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The MD5 digest (RFC 1321), which names a resource file's version on the game and its server.
// It is only a checksum here, never a security measure. Written out rather than taken from a
// crypto library, which for this one function would bring megabytes of code and start-up work
// into every process.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest of(std::string_view bytes);

private:
    using State = std::array<std::uint32_t, 4>;
    static void compress(State& state, const std::uint8_t* block);
};
