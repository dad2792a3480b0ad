#pragma once

#include "platform/DateValue.h"

#include <QString>

class cTranslate;

// Service orders from outside: lines "ID code;mode;begin;end" (times "YYYYMMDDHHNNSS") in
// "Data/<translation>.ServiceIn" of the shared folder. The file is renamed to ".ServiceIn$$$"
// while it is taken, and removed only after its orders were applied; one left from a take
// that did not finish is applied first.
namespace ServiceOrders {

void Take(const cTranslate& translation);
// One line applied; false when its ID code is not in the translation.
bool Apply(const cTranslate& translation, const QString& line);
// Six numbers out of the 14 characters, each taken as it stands (0 when not a number); parts
// out of range roll over into the next larger unit.
DateValue ParseTime(const QString& field);

}  // namespace ServiceOrders
