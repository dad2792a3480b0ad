#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class cAlarm;

// What a row of an alarm list shows of its event, by column kind (AlarmFieldKeys).
namespace AlarmListCells {

// The status icon (image number), repeated or not; 0 for a status without one.
int StatusIcon(int status, bool repeated);
// The row's own text in the first column: the status number when ViewStatusAsNumber is on.
QString OwnText(const cAlarm& alarm);
// The text of a configured column of the kind field for the row at position (from 0);
// empty for a kind outside the fields.
QString CellText(const cAlarm& alarm, int field, qint64 position);
// The value a date or time column shows, as a number that orders as the dates and times do
// (days, seconds of the day, or seconds); an unset date before every other. None for the
// other fields.
std::optional<qint64> SortNumber(const cAlarm& alarm, int field);
bool IsDateOrTime(int field);
// A number filled on the left with "0" to WidthForNumber digits; a longer one stays whole.
QString Padded(qint64 number);

}  // namespace AlarmListCells
