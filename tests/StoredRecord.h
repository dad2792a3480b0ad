#pragma once

#include "core/events/EventFiles.h"
#include "core/events/cAlarm.h"

#include <QFile>

// The status of the event's record in the single event file; -99 when it cannot be read.
inline qint16 StatusOnDisk(const cAlarm& alarm)
{
    QFile file(EventFiles::EventsDat());
    cAlarm read;
    if (!file.open(QIODevice::ReadOnly) || read.ReadFromDisk(file, alarm.m_FilePointer) < 0)
        return -99;
    return read.m_Status;
}
