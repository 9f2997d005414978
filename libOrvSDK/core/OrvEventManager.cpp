#include "libOrvSDK/core/OrvEventManager.h"

#include "engine/core/Context.h"

OrvEventManager* OrvEventManager::GetInstance() {
    // Kept in the current engine context; listeners that outlive it disconnect safely.
    return &eg::Context::current().get<OrvEventManager>([] { return new OrvEventManager(); });
}

// GCC wrongly sees the signal's internal slot-group key as possibly uninitialised once connect
// is inlined at -O2.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
boost::signals2::connection OrvEventManager::addEventCallback(int id, Callback callback) {
    std::shared_ptr<Signal>& signal = signals[id];
    if (!signal) {
        signal = std::make_shared<Signal>();
    }
    return signal->connect(std::move(callback), boost::signals2::at_back);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool OrvEventManager::DispatchEvent(const OrvEvent& event) {
    // An id nobody ever subscribed to has no signal.
    const auto found = signals.find(event.type);
    if (found == signals.end()) {
        return false;
    }
    // A local reference keeps the signal alive however the handlers change the map.
    const std::shared_ptr<Signal> signal = found->second;
    (*signal)(event);
    return true;
}
