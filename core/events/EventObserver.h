#pragma once

#include <QtGlobal>

#include <memory>

class cAlarm;

// What EventOwner tells its observers after every change of the stored events.
struct EventChange {
    enum class Kind {
        Added,     // one event joined the store, at its end
        Changed,   // one stored event changed; an archived one has status Deleted and has left the store
        Reloaded,  // the whole store was replaced: loaded, or emptied for a client's reconnection
    };
    Kind kind = Kind::Changed;
    // None for Reloaded.
    std::shared_ptr<const cAlarm> alarm;
    // Changed: the status before the change, which says where the event's row stood.
    qint16 statusBefore = 0;
    // Added: an alarm just received, shown as the last of its list.
    bool newAlarm = false;
    // A client's copy of the server's change: the server knows it already.
    bool fromServer = false;
};

// Told once of every change by EventOwner, in the order the observers subscribed.
class EventObserver {
public:
    virtual ~EventObserver() = default;
    virtual void EventsChanged(const EventChange& change) = 0;
};
