#pragma once

#include <cstddef>

// How the C library's allocator hands memory back. By default glibc raises the size from which
// a block gets its own mapping each time such a block is freed, so after the first large
// blocks (decoded images, the graphics driver's texture storage and compiler buffers) later
// ones come from the heap, and the holes they leave when freed stay resident for the rest of
// the session. A fixed size keeps every large block in a mapping of its own, given back to the
// system when it is freed. Applied once, first thing in main, before any thread starts.
class MallocPolicy {
public:
    // Blocks of at least this many bytes get their own mapping (glibc's starting value, which
    // then stays put).
    static constexpr std::size_t kOwnMappingFrom = 128 * 1024;

    // False when the allocator refused the setting (a sanitizer's allocator ignores it).
    static bool apply();
};
