#pragma once

#include <QString>
#include <QtGlobal>

// The defaults a receiver port's settings give the events it delivers to the alarm entry.
struct PortEntrySettings {
    qint16 m_DefaultPrio = 0;
    qint16 m_DefaultSIAPrioN = 0;
    qint16 m_DefaultSIAPrioO = 0;
    qint16 m_DefaultCorvaneAckSMSPrio = 0;
    bool m_UseSenderAsIDCode = false;
    QString m_CLIdUnknownIDCodeAliveTestType;
    QString m_CLIdUnknownIDCodeAliveTestPrio;
    QString m_CLIdTranslatedSIAAliveTestTypeReset;
    QString m_CLIdTranslatedContactIDAliveTestTypeReset;
    QString m_CLIdTranslatedDefaultAliveTestTypeReset;
};
