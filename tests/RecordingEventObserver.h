#pragma once

#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"

#include <QString>
#include <QStringList>

// One line for what the event owner tells: "Added K5", "Added K5 new", "Changed K5 0>5",
// "Changed K5 0>5 server", "Reloaded 3" (the store's size).
inline QString ToldLine(const EventChange& change)
{
    QString line;
    switch (change.kind) {
    case EventChange::Kind::Added:
        line = QStringLiteral("Added ") + change.alarm->ListKey();
        if (change.newAlarm)
            line += QStringLiteral(" new");
        break;
    case EventChange::Kind::Changed:
        line = QStringLiteral("Changed %1 %2>%3")
                   .arg(change.alarm->ListKey())
                   .arg(change.statusBefore)
                   .arg(change.alarm->m_Status);
        break;
    case EventChange::Kind::Reloaded:
        line = QStringLiteral("Reloaded %1").arg(EventStore().Alarms.size());
        break;
    }
    if (change.fromServer)
        line += QStringLiteral(" server");
    return line;
}

// Records what the event owner tells, one line each (ToldLine), for the time it lives.
class RecordingEventObserver : public EventObserver {
public:
    RecordingEventObserver() { StoredEvents().Subscribe(this); }
    ~RecordingEventObserver() override { StoredEvents().Unsubscribe(this); }
    RecordingEventObserver(const RecordingEventObserver&) = delete;
    RecordingEventObserver& operator=(const RecordingEventObserver&) = delete;

    QStringList told;

    void EventsChanged(const EventChange& change) override { told << ToldLine(change); }
};
