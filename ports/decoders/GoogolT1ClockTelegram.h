#pragma once

#include "platform/DateValue.h"

#include <QByteArray>

// The telegram that sets a GoogolT1 receiver's clock: STX, "T", "YYMMDDHHNNSS", the day of
// the week as two digits ("00" Monday to "06" Sunday), ETX.
class GoogolT1ClockTelegram {
public:
    static QByteArray Build(const DateValue& now);
};
