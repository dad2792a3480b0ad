#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QtGlobal>

// Where the GSM modem dialogue stands: its countdowns, the SIM polling and the last caller.
struct GsmModemState {
    qint32 m_SIMPollCountdown = 0;    // milliseconds
    qint32 m_ModemInitCountdown = 0;  // milliseconds
    bool m_NewSMSIndicated = false;
    QString m_LastCallerNumber;
    DateValue m_LastCallerTime;
};
