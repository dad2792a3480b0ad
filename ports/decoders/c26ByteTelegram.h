#pragma once

#include <QString>
#include <QtGlobal>

// One telegram in the export queue of a port of message format 5.
class c26ByteTelegram {
public:
    qint32 m_SendTimer = 0;  // service runs since its last transmission
    qint32 m_NumberOfTransmissions = 0;
    QString m_AlarmCode;
    QString m_ProtocolType;  // the protocol byte as hexadecimal text
};
