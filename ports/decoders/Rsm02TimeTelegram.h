#pragma once

#include "platform/DateValue.h"

#include <QByteArray>

// The station's answer to an RSM-02 receiver's ENQ: STX, two zero bytes, length
// 12, "I", year - 2000, month, day, hour, minute, second as binary bytes, the
// additive checksum of everything from the first zero byte on (high, low), ETX.
class Rsm02TimeTelegram {
public:
    static constexpr int Length = 14;

    // Empty when the year does not fit its byte (before 2000 or after 2255).
    static QByteArray Build(const DateValue& now);
};
