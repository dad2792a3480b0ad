#pragma once

#include "platform/DateValue.h"

#include <QString>

class cIDCode;

// What one row of the ID-code list shows of its ID code: the cell texts and the small icon.
namespace IDCodeRowCells {

enum Icon { NoIcon = 0, AliveTestOverdue = 5, PeriodAhead = 6, NotInUse = 7 };

// Minutes as days "/" hours ":" minutes (1500 gives 1/01:00); empty for 0 or less.
QString IntervalText(qint32 minutes);
// The platform's short date and long time; empty for the zero date.
QString DateText(const DateValue& date);
// Column 0 to 12; empty beyond.
QString Text(const cIDCode& idCode, int column);
// By service mode and period at now, an overdue alive test before everything.
Icon RowIcon(const cIDCode& idCode, const DateValue& now);

}  // namespace IDCodeRowCells
