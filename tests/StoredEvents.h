#pragma once

#include "core/events/cAlarm.h"

#include <QFile>
#include <QList>

// The records of a single event file, first first; records follow each other, each as long
// as its length field says.
inline QList<cAlarm> StoredEvents(const QString& eventsDat)
{
    QList<cAlarm> events;
    QFile file(eventsDat);
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (qint64 position = 1;;) {
        cAlarm event;
        const qint32 length = event.ReadFromDisk(file, position);
        if (length <= 0)
            break;
        events.append(event);
        position += length;
    }
    return events;
}
