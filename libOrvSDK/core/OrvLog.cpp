/*
 * Formats each text once, then routes it under one lock to the redirect sink or a standard stream,
 * and also to the host log.
 */
#include "libOrvSDK/core/OrvLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

constexpr std::size_t kBufferSize = 16 * 1024;

struct LogRoutes {
    std::mutex mutex;
    OrvLogSink redirect;
    int redirectFrom = 2;
    OrvLogSink host;
};

LogRoutes& routes() {
    static LogRoutes instance;
    return instance;
}

}  // namespace

void OrvLog(int level, const char* format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    // Longer texts are cut to fit, leaving room for the terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    LogRoutes& r = routes();
    // Held while the sinks run, which keeps texts whole and in order; a sink must therefore not
    // call OrvLog or install another sink.
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.redirect && level >= r.redirectFrom) {
        r.redirect(level, buffer);
    } else if (level <= 1) {
        std::fprintf(stdout, "%s\n", buffer);
    } else {
        std::fprintf(stderr, "%s\n", buffer);
    }
    if (r.host) {
        r.host(level, buffer);
    }
}

void OrvRedirectLog(OrvLogSink sink, int fromLevel) {
    std::lock_guard<std::mutex> lock(routes().mutex);
    routes().redirect = std::move(sink);
    routes().redirectFrom = fromLevel;
}

void OrvSetHostLog(OrvLogSink hostLog) {
    std::lock_guard<std::mutex> lock(routes().mutex);
    routes().host = std::move(hostLog);
}
