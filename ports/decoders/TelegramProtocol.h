#pragma once

#include <QString>
#include <QtGlobal>

// The protocol a telegram names: the protocol name its event carries and the port's
// translation slot it is translated through.
struct TelegramProtocol {
    QString ProtocolType;
    qint16 Slot = 0;
};
