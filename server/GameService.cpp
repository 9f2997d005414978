/*
 * Turns one enciphered request body into one enciphered reply. answer() takes any ordered fault,
 * checks size, cipher and the info object, and hands the message to dispatch(), which picks the
 * route's handler; handlers that read the message check it before they use storage or the resource
 * set. The JSON result is sealed in shaped(), which also applies the faults that spoil or delay a
 * reply. The resource set can be swapped while requests run, so it is reached under a mutex; the
 * key and version record stay unchanged after construction.
 */
#include "server/GameService.h"

#include "common/CompactJson.h"
#include "libOrvSDK/core/OrvCrypto.h"
#include "network/ServerMessage.h"
#include "server/MessageCheck.h"
#include "server/ServerLog.h"

namespace {

using Kind = FaultHooks::Kind;
using OptionalFault = std::optional<FaultHooks::Fault>;

// False without a fault, so `fault->` may be read once this has returned true.
bool is(const OptionalFault& fault, Kind kind) {
    return fault && fault->kind == kind;
}

// Missing and unparsable text both give null, so callers need only look at the result's type.
Json::Value parsedRecord(const std::optional<std::string>& text) {
    Json::Value value;
    if (!text || !CompactJson::parse(*text, value)) {
        return Json::Value();
    }
    return value;
}

// A name no client may accept: it climbs out of the sync folder.
const char* const kEscapingName = "../outside.txt";

}  // namespace

// Starts with an empty resource set, so the resource routes have something to read before the
// first publish().
GameService::GameService(Storage& storage, std::string networkKey, Json::Value versionRecord,
                         FaultHooks* hooks)
    : storage_(storage),
      networkKey_(std::move(networkKey)),
      versionRecord_(std::move(versionRecord)),
      hooks_(hooks),
      resources_(std::make_shared<ResourceSet>()) {}

void GameService::publish(std::shared_ptr<const ResourceSet> resources) {
    std::lock_guard<std::mutex> lock(resourcesMutex_);
    resources_ = std::move(resources);
}

// Returns a shared pointer, not a reference: a request keeps its set alive even when publish()
// drops the service's own hold on it.
std::shared_ptr<const ResourceSet> GameService::resources() const {
    std::lock_guard<std::mutex> lock(resourcesMutex_);
    return resources_;
}

std::string GameService::sealedError(int code, const std::string& message) const {
    return ServerMessage::seal(networkKey_, ServerMessage::error(code, message));
}

GameService::Reply GameService::answer(const std::string& route, const std::string& body) {
    // Taken before any check, so a request refused below still uses up one count of the fault.
    const OptionalFault fault = hooks_ != nullptr ? hooks_->take(route) : std::nullopt;
    if (body.size() > MAX_BODY_BYTES) {
        ServerLog::log(ServerLog::WARN, "%s: refused a body of %zu bytes", route.c_str(),
                       body.size());
        // Refusals return without going through shaped(), so no fault alters them.
        return {413, sealedError(TOO_LARGE, "Request too large")};
    }
    Json::Value envelope;
    if (!ServerMessage::open(networkKey_, body, envelope)) {
        ServerLog::log(ServerLog::WARN, "%s: unreadable request of %zu bytes", route.c_str(),
                       body.size());
        return {400, sealedError(BAD_REQUEST, "Bad request")};
    }
    // A missing "info" reads as null and fails here. Past this check "uuid" is known to be text,
    // which the Request below relies on.
    if (!MessageCheck::isInfo(envelope["info"])) {
        ServerLog::log(ServerLog::WARN, "%s: request without a valid info object", route.c_str());
        return {400, sealedError(BAD_MESSAGE, "Bad message")};
    }
    const Request request{route, envelope["info"]["uuid"].asString(), envelope["msg"]};
    const Json::Value result = dispatch(request, fault);
    if (result.isMember("errCode")) {
        ServerLog::log(ServerLog::INFO, "%s %s: errCode %d", route.c_str(),
                       ServerLog::maskPlayer(request.player).c_str(), result["errCode"].asInt());
    } else {
        ServerLog::log(ServerLog::DEBUG, "%s %s: %zu bytes in", route.c_str(),
                       ServerLog::maskPlayer(request.player).c_str(), body.size());
    }
    return shaped(result, fault);
}

Json::Value GameService::dispatch(const Request& request, const OptionalFault& fault) {
    // This fault and the next replace the whole answer, so the route's handler never runs and
    // nothing is stored.
    if (is(fault, Kind::VERSION)) {
        Json::Value answer = ServerMessage::error(CLIENT_TOO_OLD, "Client too old");
        answer["versionInfo"] = fault->versionInfo;
        return answer;
    }
    if (is(fault, Kind::ERROR_CODE)) {
        return ServerMessage::error(fault->errCode, "Test fault");
    }
    const std::string& route = request.route;
    if (route == "version/fetch") {
        return versionRecord_;
    }
    if (route == "save") {
        return save(request);
    }
    if (route == "res/fetchList") {
        return fetchList(fault);
    }
    if (route == "res/fetchFiles") {
        return fetchFiles(request, fault);
    }
    if (route == "transition/upload") {
        return upload(request);
    }
    if (route == "transition/download") {
        return download(request);
    }
    return ServerMessage::error(UNKNOWN_ROUTE, "Unknown route");
}

Json::Value GameService::save(const Request& request) {
    const Json::Value& msg = request.msg;
    // The key is checked before the value because the key decides which schema the value must
    // meet.
    if (!msg.isObject() || !msg["key"].isString() ||
        !MessageCheck::isSaveKey(msg["key"].asString()) ||
        !MessageCheck::isSaveValue(msg["key"].asString(), msg["value"])) {
        return ServerMessage::error(BAD_MESSAGE, "Bad message");
    }
    const std::string key = msg["key"].asString();
    const std::string record = CompactJson::write(msg["value"]);
    // isSaveKey() let through only "UserData" and the log keys, so any other key here is a log.
    const bool stored = key == "UserData" ? storage_.saveUserData(request.player, record)
                                          : storage_.appendLog(request.player, key, record);
    return stored ? Json::Value(Json::objectValue)
                  : ServerMessage::error(STORAGE_FAILED, "Storage failed");
}

Json::Value GameService::fetchList(const OptionalFault& fault) const {
    // Held for the whole loop: a publish may replace the served set meanwhile.
    const auto set = resources();
    Json::Value list(Json::objectValue);
    for (const auto& [name, resource] : set->resources()) {
        list[name] = resource.md5;
    }
    if (is(fault, Kind::BAD_NAME)) {
        list[kEscapingName] = OrvCrypto::CalcMD5("");
    }
    Json::Value answer(Json::objectValue);
    answer["resList"] = list;
    return answer;
}

Json::Value GameService::fetchFiles(const Request& request, const OptionalFault& fault) const {
    if (!MessageCheck::isFileRequest(request.msg, MAX_REQUESTED_FILES)) {
        return ServerMessage::error(BAD_MESSAGE, "Bad message");
    }
    const auto set = resources();
    Json::Value files(Json::objectValue);
    bool first = true;
    for (const Json::Value& requested : request.msg["resNames"]) {
        const std::string name = requested.asString();
        const auto found = set->resources().find(name);
        // Unknown names are skipped without an error and do not use up `first`: for ["x", "a"]
        // with only "a" served, a fault hits "a".
        if (found == set->resources().end()) {
            continue;
        }
        const bool leaveOut = first && is(fault, Kind::MISSING_FILE);
        const bool corrupt = first && is(fault, Kind::WRONG_MD5);
        first = false;
        if (!leaveOut) {
            // The added space changes the content, so its digest no longer matches the one
            // fetchList() gave.
            files[name] = corrupt ? found->second.content + " " : found->second.content;
        }
    }
    Json::Value answer(Json::objectValue);
    answer["resFiles"] = files;
    return answer;
}

Json::Value GameService::upload(const Request& request) {
    // Only "data" is checked and stored; other members of the message are dropped.
    if (!request.msg.isObject() || !MessageCheck::isRecordSet(request.msg["data"])) {
        return ServerMessage::error(BAD_MESSAGE, "Bad message");
    }
    return storage_.saveTransfer(request.player, CompactJson::write(request.msg["data"]))
               ? Json::Value(Json::objectValue)
               : ServerMessage::error(STORAGE_FAILED, "Storage failed");
}

Json::Value GameService::download(const Request& request) {
    std::optional<std::string> records;
    if (!storage_.loadTransfer(request.player, records)) {
        return ServerMessage::error(STORAGE_FAILED, "Storage failed");
    }
    const Json::Value set = parsedRecord(records);
    // A player with no stored set gets {} rather than an error, so STORAGE_FAILED above means that
    // loading itself failed.
    return set.isObject() ? set : Json::Value(Json::objectValue);
}

GameService::Reply GameService::shaped(const Json::Value& answer,
                                       const OptionalFault& fault) const {
    Reply reply{200, ServerMessage::seal(networkKey_, answer), 0};
    if (is(fault, Kind::EMPTY_BODY)) {
        reply.body.clear();
    } else if (is(fault, Kind::NOT_HEX)) {
        reply.body = "<html><body>Service unavailable</body></html>";
    } else if (is(fault, Kind::CUT_BODY)) {
        // Dividing by 4 before doubling keeps about half of the text and an even number of
        // hexadecimal digits: 70 characters become 17 * 2 = 34. No byte is split, so what is left
        // is still valid hexadecimal.
        reply.body.resize(reply.body.size() / 4 * 2);
    } else if (is(fault, Kind::DELAY)) {
        reply.delayMs = fault->delayMs;
    }
    return reply;
}

Json::Value GameService::dump(Storage& storage, const std::string& player) {
    Storage::PlayerRecords records;
    if (!storage.loadPlayer(player, records)) {
        return Json::Value();
    }
    Json::Value dump(Json::objectValue);
    dump["UserData"] = parsedRecord(records.userData);
    // Set even without logs, so the dump shows {} and not a missing member.
    dump["logs"] = Json::Value(Json::objectValue);
    for (const auto& [key, record] : records.logs) {
        // The first append to a new key turns its null into an array; records keep the order
        // storage gave them.
        dump["logs"][key].append(parsedRecord(std::optional<std::string>(record)));
    }
    dump["transfer"] = parsedRecord(records.transfer);
    return dump;
}

Json::Value GameService::defaultVersionRecord() {
    Json::Value record(Json::objectValue);
    record["updateUrl"] = "";
    record["forceUpdateVersion"] = 0;
    record["forceTip"] = "";
    record["suggestUpdateVersion"] = 0;
    record["suggestTip"] = "";
    record["isAppUpdate"] = false;
    record["isAppForceUpdate"] = false;
    return record;
}
