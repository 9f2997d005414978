/*
 * Formats a printf-style line and hands it to the installed sink or to standard error, one line at
 * a time under a shared mutex.
 */
#include "engine/core/Diag.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eg {

namespace {

constexpr std::size_t kBufferSize = 16 * 1024;

struct SinkSlot {
    std::mutex mutex;
    Diag::Sink sink;
};

SinkSlot& slot() {
    static SinkSlot instance;
    return instance;
}

}  // namespace

void Diag::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(slot().mutex);
    slot().sink = std::move(sink);
}

void Diag::log(int level, const char* format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    // A longer line is cut to the buffer, ending zero included.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Held while the sink runs, so a sink must not log or call setSink itself.
    std::lock_guard<std::mutex> lock(slot().mutex);
    if (slot().sink) {
        slot().sink(level, buffer);
    } else {
        std::fprintf(stderr, "engine: %s\n", buffer);
    }
}

void Diag::assertion(const char* message) {
    log(ERROR, "Assertion failed: %s", message);
}

}  // namespace eg
