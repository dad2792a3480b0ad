#pragma once

#include <QtGlobal>

// The values of cAlarm::m_Status, as stored in the event record.
namespace EventStatus {

enum Value : qint16 {
    Deleted = -1,  // archived: never shown, skipped when loading
    New = 0,
    NewWithComment = 1,
    WaitingForReset = 2,
    WaitingForResetWithComment = 3,
    ResetOrClosed = 4,  // not yet acknowledged
    Acknowledged = 5,
};

}  // namespace EventStatus
