#pragma once

#include <QString>
#include <QtGlobal>

// What the GSM modem dialogue sends the modem and how often it initialises and polls it.
struct GsmModemSettings {
    qint16 m_CommandTimeout = 0;  // seconds
    QString m_DefaultCountryCode;
    QString m_SMSCNumber;
    QString m_PIN;
    QString m_InitString;
    QString m_FO;
    QString m_VP;
    QString m_PID;
    QString m_DCS;
    QString m_CharSet;
    qint32 m_PollInterval = 0;  // seconds
    qint32 m_InitInterval = 0;  // seconds
    qint16 m_MinSIMIndex = 0;
    qint16 m_MaxSIMIndex = 0;
    qint16 m_EmptyLocationsToPoll = 0;
    qint32 m_PauseBetweenEachPoll = 0;  // milliseconds
};
