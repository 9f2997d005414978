#pragma once

#include <boost/signals2/connection.hpp>
#include <functional>
#include <map>

#include "libOrvSDK/core/OrvEvent.h"

// The base of every subscriber to the event bus. It remembers one connection per event id, so
// an object holds at most one handler per id, can drop any of them by id, and can never be
// called after it is destroyed, even when it forgets to unsubscribe. Subclasses gather their
// subscriptions in registerEvents() and the matching StopListen calls in unRegisterEvents().
// Handlers are member functions bound to `this`; std::bind(&Class::handler, this) serves a
// handler without arguments.
class OrvEventListener {
public:
    using Handler = std::function<void(const OrvEvent&)>;

    OrvEventListener() = default;
    virtual ~OrvEventListener();

    // Subscribes `handler` to `id`, replacing (and moving to the back) this object's earlier
    // handler for the id.
    virtual void ListenOnEvent(int id, Handler handler);

    // Removes this object's handler for `id`.
    void StopListen(int id);

    // Removes every handler of this object.
    void ClearEventConnection();

    // Subscriptions belong to one object; copies would share and cut each other's.
    OrvEventListener(const OrvEventListener&) = delete;
    OrvEventListener& operator=(const OrvEventListener&) = delete;

private:
    std::map<int, boost::signals2::connection> connections;
};
