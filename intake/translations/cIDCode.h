#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// One transmitting object: a data line of a translation's ID-code file, plus the run-time
// state (last event, alive test, service mode) that survives reloads of that file.
class cIDCode {
public:
    QString m_IdCode;  // upper-case
    QString m_ObjectName;
    // Minutes, or seconds while alive tests are sped up; 0 = no alive test.
    qint32 m_AliveTestInterval = 0;
    DateValue m_LastIncomingEvent;
    // The zero date: the alive test is not running.
    DateValue m_NextAliveTestExpirationTime;
    QString m_MapName;
    // 0 in use, 1 logging only until the end, 2 service period from begin to end,
    // 3 logging only without end.
    qint16 m_ServiceMode = 0;
    DateValue m_ServicePeriodBegin;
    DateValue m_ServicePeriodEnd;
    bool m_AliveTestIntervalHasExceeded = false;
    QString m_Originator;  // upper-case; empty when the line has no "/"
    QString m_KDM600ExportAlarmCode;
    QString m_KDM600ExportProtocol;
    QString m_Customer;
    bool m_MatchCLIDToAcceptMessage = false;
    bool m_MatchCLIDForAliveTest = false;
    QString m_ResetIdCode;
    // Set by a refresh until the ID-code file confirms the entry.
    bool m_IsToBeDeleted = false;
};
