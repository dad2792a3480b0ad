#pragma once

#include "platform/DateValue.h"

#include <QString>

// The sender's time of an XML document, "YYYY-MM-DD HH:NN:SS" with any separators: the date
// of characters 1-4, 6-7 and 9-10, then the time of 12-13, 15-16 and 18-19 added to it.
// Parts out of range roll over. Where the date cannot be read the result is `before`; where
// only the time cannot, the date at midnight.
DateValue ParseTransmitterTime(const QString& text, const DateValue& before);
