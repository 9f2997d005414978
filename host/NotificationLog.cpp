/*
 * Appends each new schedule to the log as a header line with the count, then one line per
 * notification in order of delay, so earlier schedules stay in the file.
 */
#include "host/NotificationLog.h"

#include <fstream>

#include "host/LogTime.h"

namespace {

// One line per notification: line breaks and tabs in the text are written as \n and \t.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            // Doubled so that a typed backslash and n cannot be read as an escaped line break.
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

NotificationLog::NotificationLog(std::string path) : path_(std::move(path)) {}

bool NotificationLog::replace(const std::map<int, std::string>& notifications, int now) const {
    std::ofstream out(path_, std::ios::app);
    if (!out) {
        return false;
    }
    out << "# " << LogTime::local(now) << " schedule replaced: " << notifications.size()
        << " notification(s)\n";
    for (const auto& [delay, text] : notifications) {
        out << LogTime::local(now + delay) << '\t' << oneLine(text) << '\n';
    }
    // Buffered write errors may show up only on the flush, so it comes before the result is read.
    out.flush();
    return static_cast<bool>(out);
}
