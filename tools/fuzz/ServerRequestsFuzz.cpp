// Feeds arbitrary requests to the game server's protocol, as a client that means harm can send
// them: the first byte picks the route; the rest is the request body as it is (hexadecimal
// cipher text, or not) or, with the byte's bit 3 set, plain text enciphered under the network
// key. Each input runs against a fresh SQLite store. Any crash, exception or sanitizer report
// is a finding; so is an answer the client cannot open, and a stored record of the wrong shape.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "common/HexCipher.h"
#include "network/ServerMessage.h"
#include "server/GameService.h"
#include "server/MessageCheck.h"
#include "server/ServerLog.h"
#include "server/SqliteStorage.h"

namespace {

constexpr const char* kKey = "fuzz-network-key";
constexpr const char* kRoutes[] = {"save",
                                   "save",
                                   "version/fetch",
                                   "res/fetchList",
                                   "res/fetchFiles",
                                   "transition/upload",
                                   "transition/download",
                                   "no/such/route"};

std::string databasePath() {
    static const std::string path = [] {
        ServerLog::setLevel(ServerLog::ERROR);
        return fuzz::quietSandbox() + "/server.db";
    }();
    return path;
}

void removeDatabase() {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(databasePath() + suffix, ignored);
    }
}

// Whatever the request did, every stored record of its player has the shape the server
// promises.
void expectStoredShapes(Storage& storage, const Json::Value& envelope) {
    const Json::Value& uuid = envelope["info"]["uuid"];
    if (!uuid.isString()) {
        return;
    }
    const Json::Value stored = GameService::dump(storage, uuid.asString());
    if (stored.isNull()) {
        std::abort();
    }
    if (!stored["UserData"].isNull() &&
        !MessageCheck::isSaveValue("UserData", stored["UserData"])) {
        std::abort();
    }
    for (const std::string& key : stored["logs"].getMemberNames()) {
        for (const Json::Value& record : stored["logs"][key]) {
            if (!MessageCheck::isLogKey(key) || !MessageCheck::isSaveValue(key, record)) {
                std::abort();
            }
        }
    }
    if (!stored["transfer"].isNull() && !MessageCheck::isRecordSet(stored["transfer"])) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > fuzz::kMaxInputBytes) {
        return 0;
    }
    removeDatabase();
    std::string error;
    std::unique_ptr<SqliteStorage> storage = SqliteStorage::open(databasePath(), error);
    if (!storage) {
        std::abort();
    }
    GameService service(*storage, kKey, GameService::defaultVersionRecord(), nullptr);
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 8) {
        body = HexCipher::encrypt(kKey, body);
    }
    const GameService::Reply reply = service.answer(kRoutes[data[0] & 7], body);
    Json::Value answer;
    if (!ServerMessage::open(kKey, reply.body, answer) ||
        (reply.status != 200 && reply.status != 400 && reply.status != 413)) {
        std::abort();
    }
    Json::Value envelope;
    if (ServerMessage::open(kKey, body, envelope)) {
        expectStoredShapes(*storage, envelope);
    }
    return 0;
}
