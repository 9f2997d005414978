#include "libOrvSDK/core/OrvEventListener.h"

#include "libOrvSDK/core/OrvEventManager.h"
#include "libOrvSDK/core/OrvLog.h"

namespace {

constexpr int kLogError = 2;

void disconnectIfConnected(boost::signals2::connection& connection) {
    if (connection.connected()) {
        connection.disconnect();
    }
}

}  // namespace

OrvEventListener::~OrvEventListener() {
    ClearEventConnection();
}

void OrvEventListener::ListenOnEvent(int id, Handler handler) {
    // An earlier handler of this object for the id is cut off, with a warning.
    auto found = connections.find(id);
    if (found != connections.end()) {
        disconnectIfConnected(found->second);
        OrvLog(kLogError, "Will overwrite an event listener for event %d", id);
    }
    // The entry for the id.
    boost::signals2::connection& entry = connections[id];
    // The new handler goes to the back of the id's signal.
    entry = OrvEventManager::GetInstance()->addEventCallback(id, std::move(handler));
}

void OrvEventListener::StopListen(int id) {
    // Nothing to stop.
    auto found = connections.find(id);
    if (found == connections.end()) {
        OrvLog(kLogError, "No listeners found for event %d", id);
        return;
    }
    // Cut the handler off.
    disconnectIfConnected(found->second);
    // Forget it.
    connections.erase(found);
}

void OrvEventListener::ClearEventConnection() {
    for (auto& entry : connections) {
        disconnectIfConnected(entry.second);
    }
    connections.clear();
}
