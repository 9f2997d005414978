#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <map>
#include <memory>

#include "libOrvSDK/core/OrvEvent.h"

// The engine context's synchronous event bus: one signal per event id, handlers called on the
// sender's thread in the order they subscribed. Each id's signal copes with handlers that
// subscribe, unsubscribe or dispatch while it is being sent; the map of signals itself is not
// locked, so subscriptions and dispatches belong to the main thread.
class OrvEventManager {
public:
    using Callback = std::function<void(const OrvEvent&)>;
    using Signal = boost::signals2::signal<void(const OrvEvent&)>;

    // The bus, created on first use and kept until the engine context ends.
    static OrvEventManager* GetInstance();

    // Connects `callback` after every earlier callback of `id`, creating the id's signal on
    // first use.
    boost::signals2::connection addEventCallback(int id, Callback callback);

    // Calls every callback connected for the event's id; false (and nothing happens) when no
    // signal was ever created for it.
    bool DispatchEvent(const OrvEvent& event);

    OrvEventManager(const OrvEventManager&) = delete;
    OrvEventManager& operator=(const OrvEventManager&) = delete;

private:
    OrvEventManager() = default;

    // One signal per id; an entry stays once created, even when its last callback leaves.
    std::map<int, std::shared_ptr<Signal>> signals;
};
