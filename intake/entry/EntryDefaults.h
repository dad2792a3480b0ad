#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class cAlarm;
class EntryPort;

// The values the alarm entry gives a new event before translation; values in, values out.
namespace EntryDefaults {

// The event time of a call: a DateValue, QDateTime, QDate, a date serial number or an ISO
// date text ("2024-03-05 14:07:09"); none for anything else.
std::optional<DateValue> AlarmTimeToDate(const QVariant& alarmTime);

// The priority a caller or its port gives; none when the shared "NonTextDefaultPrio" applies.
std::optional<QString> CallerPrio(qint16 defaultPrio, const EntryPort* port);

// The code, a blank and the extra text, blanks at both ends removed, ";" made ":" (a ";"
// would split the event's line in the station's ";"-separated files).
QString StoredCodeText(const QString& alarmCode, const QString& extraText);

// "description (line card)", or the description alone without a line card.
QString WithLineCard(const QString& text, const QString& lineCardNumber);

// A confirmation-SMS event from the "|"-separated fields of its confirmation line.
void FillConfirmationSMS(cAlarm& alarm, const QString& fields, const EntryPort* port, const QString& confirmationText);

}  // namespace EntryDefaults
