/*
 * Keeps at most one ordered fault and deals it out to matching answers. A new order is checked in
 * full first and then replaces the old fault under the mutex; take() hands out copies under the
 * same mutex until the count runs out.
 */
#include "server/FaultHooks.h"

#include <map>

namespace {

const std::map<std::string, FaultHooks::Kind>& kindsByName() {
    static const std::map<std::string, FaultHooks::Kind> kinds = {
        {"version", FaultHooks::Kind::VERSION},
        {"errCode", FaultHooks::Kind::ERROR_CODE},
        {"empty", FaultHooks::Kind::EMPTY_BODY},
        {"notHex", FaultHooks::Kind::NOT_HEX},
        {"cut", FaultHooks::Kind::CUT_BODY},
        {"wrongMd5", FaultHooks::Kind::WRONG_MD5},
        {"missingFile", FaultHooks::Kind::MISSING_FILE},
        {"badName", FaultHooks::Kind::BAD_NAME},
        {"delay", FaultHooks::Kind::DELAY},
    };
    return kinds;
}

// An absent member passes and leaves the default in `out`; one that is present but not an int,
// null included, fails.
bool optionalInt(const Json::Value& spec, const char* name, int& out) {
    if (!spec.isMember(name)) {
        return true;
    }
    if (!spec[name].isInt()) {
        return false;
    }
    out = spec[name].asInt();
    return true;
}

}  // namespace

bool FaultHooks::order(const Json::Value& spec, std::string& error) {
    if (!spec.isObject() || !spec["fault"].isString()) {
        error = "a fault order is an object with a text \"fault\"";
        return false;
    }
    const std::string name = spec["fault"].asString();
    if (name == "none") {
        std::lock_guard<std::mutex> lock(mutex_);
        fault_.reset();
        return true;
    }
    const auto kind = kindsByName().find(name);
    Fault fault;
    if (kind == kindsByName().end()) {
        error = "unknown fault " + name;
        return false;
    }
    fault.kind = kind->second;
    // Absent members keep Fault's defaults. A count of 0 is refused because take() counts down
    // only from above 0 and would never clear such a fault.
    if ((spec.isMember("route") && !spec["route"].isString()) ||
        !optionalInt(spec, "count", fault.remaining) || fault.remaining == 0 ||
        fault.remaining < -1 || !optionalInt(spec, "errCode", fault.errCode) ||
        !optionalInt(spec, "delayMs", fault.delayMs) || fault.delayMs < 0 ||
        fault.delayMs > MAX_DELAY_MS ||
        (spec.isMember("versionInfo") && !spec["versionInfo"].isObject())) {
        error = "bad member in the fault order";
        return false;
    }
    // An absent route reads as null, whose text is empty, so the fault covers every route.
    fault.route = spec["route"].asString();
    fault.versionInfo = spec.get("versionInfo", Json::Value(Json::objectValue));
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
    return true;
}

std::optional<FaultHooks::Fault> FaultHooks::take(const std::string& route) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!fault_ || (!fault_->route.empty() && fault_->route != route)) {
        return std::nullopt;
    }
    Fault fault = *fault_;
    // With a count of 2, the first take leaves 1 and the second reaches 0 and clears the fault; -1
    // is never counted down.
    if (fault_->remaining > 0 && --fault_->remaining == 0) {
        fault_.reset();
    }
    return fault;
}
