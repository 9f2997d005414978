#pragma once

#include <json/json.h>

#include <mutex>
#include <optional>
#include <string>

// Faults a test can order from the server, to see the game survive each of them: a −501
// "too old" answer with a version record, an arbitrary error code, an empty body, a body that
// is not hexadecimal, a body cut short, a resource whose content does not match its digest, a
// requested resource left out, a resource list with a name that escapes the sync folder, and
// a delayed answer. A fault applies to one route (or every route) for a number of answers.
class FaultHooks {
public:
    enum class Kind {
        VERSION,
        ERROR_CODE,
        EMPTY_BODY,
        NOT_HEX,
        CUT_BODY,
        WRONG_MD5,
        MISSING_FILE,
        BAD_NAME,
        DELAY,
    };
    struct Fault {
        Kind kind = Kind::ERROR_CODE;
        std::string route;  // empty: every route
        int errCode = 0;
        int delayMs = 0;
        Json::Value versionInfo;
        int remaining = -1;  // answers left; -1: until cleared
    };

    static constexpr int MAX_DELAY_MS = 60'000;

    // {"fault": "version" | "errCode" | "empty" | "notHex" | "cut" | "wrongMd5" |
    //  "missingFile" | "badName" | "delay" | "none", "route": text, "count": int,
    //  "errCode": int, "delayMs": int, "versionInfo": object}; "none" clears the fault.
    // False with `error` set for a malformed order, which changes nothing.
    bool order(const Json::Value& spec, std::string& error);
    // The fault for one answer on `route`, counting it down.
    std::optional<Fault> take(const std::string& route);

private:
    std::mutex mutex_;
    std::optional<Fault> fault_;
};
