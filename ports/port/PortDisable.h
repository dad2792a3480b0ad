#pragma once

#include "platform/DateValue.h"

#include <QString>

// The PortDisable setting of a port: a moment written as "YYYY-MM-DD HH:NN:SS", each part
// read as a number at its fixed place; the port stays closed while the moment lies ahead.
namespace PortDisable {

// A zero date when the value's number is 0 or no date comes of it. Parts roll over as
// dates do, so "1" is a moment in the year 2000.
DateValue Moment(const QString& value);

bool IsDisabled(const QString& value, const DateValue& now);

}  // namespace PortDisable
