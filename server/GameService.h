#pragma once

#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>

#include "server/FaultHooks.h"
#include "server/ResourceSet.h"
#include "server/Storage.h"

// The game server's protocol without the HTTP around it: one enciphered request body in, one
// enciphered answer out. It checks every request (cipher, JSON, the common info, the route's
// message and types) before it touches storage; a bad request gets the protocol's error
// answer and changes nothing.
class GameService {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 1 << 20;
    static constexpr std::size_t MAX_REQUESTED_FILES = 1000;

    // Error codes of the answers to requests the server cannot take.
    enum ErrorCode {
        BAD_REQUEST = -1,  // not hexadecimal, wrong key, not a JSON object
        BAD_MESSAGE = -2,  // the info or the route's message has a wrong or missing member
        TOO_LARGE = -3,
        UNKNOWN_ROUTE = -4,
        STORAGE_FAILED = -5,
        CLIENT_TOO_OLD = -501,
    };

    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;  // wait this long before answering (a test fault)
    };

    // `hooks` may be null: no faults are ever applied.
    GameService(Storage& storage, std::string networkKey, Json::Value versionRecord,
                FaultHooks* hooks);

    // Replaces the resource set served from now on.
    void publish(std::shared_ptr<const ResourceSet> resources);
    std::shared_ptr<const ResourceSet> resources() const;

    Reply answer(const std::string& route, const std::string& body);
    // The protocol's error answer, enciphered (also used for requests refused before the
    // service sees them, such as bodies over the size limit).
    std::string sealedError(int code, const std::string& message) const;

    // {"UserData": record or null, "logs": {key: [records in arrival order]}, "transfer":
    // record set or null}; null when the database failed.
    static Json::Value dump(Storage& storage, const std::string& player);
    // The answer to version/fetch when no record is configured: no prompt of any kind.
    static Json::Value defaultVersionRecord();

private:
    struct Request {
        std::string route;
        std::string player;
        Json::Value msg;
    };

    Json::Value dispatch(const Request& request, const std::optional<FaultHooks::Fault>& fault);
    Json::Value save(const Request& request);
    Json::Value fetchList(const std::optional<FaultHooks::Fault>& fault) const;
    Json::Value fetchFiles(const Request& request,
                           const std::optional<FaultHooks::Fault>& fault) const;
    Json::Value upload(const Request& request);
    Json::Value download(const Request& request);
    Reply shaped(const Json::Value& answer, const std::optional<FaultHooks::Fault>& fault) const;

    Storage& storage_;
    std::string networkKey_;
    Json::Value versionRecord_;
    FaultHooks* hooks_;
    mutable std::mutex resourcesMutex_;
    std::shared_ptr<const ResourceSet> resources_;
};
