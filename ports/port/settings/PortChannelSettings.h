#pragma once

#include <QString>
#include <QtGlobal>

// What the port's channel is and how it is opened: its type, where it reaches, its message
// format and the reopen interval.
struct PortChannelSettings {
    qint16 m_PortType = 0;  // PortTables::PortType
    qint32 m_PortNumber = 0;
    QString m_PortSetting;
    QString m_BindSocketToAddress;
    qint16 m_MessageFormat = 0;
    QString m_MessageFormatAsText;
    bool m_BlockMode = false;
    qint32 m_ReopenInterval = 0;  // seconds
    qint16 m_Handshaking = 0;
    bool m_ClosePortIfCorvaneIsLost = false;
};
