#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/RotatingFile.h"
#include "libOrvSDK/platform/OrvAnalyticsSink.h"

// The outside analytics services on the desktop: every call the game makes on them is kept as
// one JSON line {"service", "event", "params", "time"} in a log file of the data directory, the
// parameters in the order the call lists them and the time the game clock's, in UTC ISO 8601.
// Lines are gathered in memory and written a block at a time, so a report costs the game's
// frame no file write; the block goes out when it is full, when the game asks (leaving the
// foreground, ending) and when the log ends. The file is capped in size like the game log.
// Game thread only.
class AnalyticsLog : public OrvAnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.log";
    static constexpr std::uint64_t kDefaultFileCap = 1024 * 1024;
    // Lines are written once this many bytes wait.
    static constexpr std::size_t kBlockBytes = 8 * 1024;

    explicit AnalyticsLog(std::string path, std::uint64_t capBytes = kDefaultFileCap);
    ~AnalyticsLog() override;
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    void record(const std::string& service, const std::string& event,
                const Params& params) override;
    void flush() override;

    // The line of one call made at `time` (seconds since the epoch), without its line break.
    static std::string line(const std::string& service, const std::string& event,
                            const Params& params, int time);

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::uint64_t cap_;
    RotatingFile file_;
    std::string pending_;
};
