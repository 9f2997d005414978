/*
 * Turns each analytics call into one line of JSON and gathers the lines in a memory buffer that
 * goes to a capped file in blocks. `record` stamps the call with the game clock, has `line` build
 * the text and calls `flush` once the buffer is full enough. The destructor flushes the rest.
 */
#include "host/AnalyticsLog.h"

#include <json/writer.h>

#include <charconv>

#include "base/Logger.h"
#include "base/QXClock.h"
#include "host/LogTime.h"

namespace {

const Logger& logger() {
    static const Logger instance("AnalyticsLog");
    return instance;
}

// A real number in its shortest exact form (0.693, not 0.69299999999999995).
std::string realText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the conversion cannot run out of room.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string jsonText(const Json::Value& value) {
    if (value.isDouble()) {
        return realText(value.asDouble());
    }
    if (value.isString()) {
        return Json::valueToQuotedString(value.asCString());
    }
    // `FastWriter` ends its text with a line break, which would split the record in two.
    std::string text = Json::FastWriter().write(value);
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string path, std::uint64_t capBytes)
    : path_(std::move(path)), cap_(capBytes) {
    // Less than one block waits before a `record`, so a line of up to 8 KiB still fits without the
    // buffer growing.
    pending_.reserve(kBlockBytes * 2);
}

AnalyticsLog::~AnalyticsLog() {
    flush();
}

std::string AnalyticsLog::line(const std::string& service, const std::string& event,
                               const Params& params, int time) {
    std::string text = "{\"service\":" + Json::valueToQuotedString(service.c_str()) +
                       ",\"event\":" + Json::valueToQuotedString(event.c_str()) + ",\"params\":{";
    const char* separator = "";
    for (const auto& [name, value] : params) {
        text += separator;
        text += Json::valueToQuotedString(name.c_str());
        text += ':';
        text += jsonText(value);
        separator = ",";
    }
    text += "},\"time\":\"" + LogTime::utc(time) + "\"}";
    return text;
}

void AnalyticsLog::record(const std::string& service, const std::string& event,
                          const Params& params) {
    pending_ += line(service, event, params, QXClock::now());
    pending_ += '\n';
    if (pending_.size() >= kBlockBytes) {
        flush();
    }
}

// The file is opened at the first write, so a run that reports nothing leaves no file.
void AnalyticsLog::flush() {
    if (pending_.empty()) {
        return;
    }
    if (!file_.isOpen() && !file_.open(path_, cap_)) {
        logger().error("cannot write %s", path_.c_str());
        // Dropped, so an unwritable file cannot make the buffer grow without end; the next flush
        // tries to open it again.
        pending_.clear();
        return;
    }
    file_.append(pending_);
    pending_.clear();
}
