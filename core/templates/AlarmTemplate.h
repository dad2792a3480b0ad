#pragma once

#include <QString>

class cAlarm;

// Expands an alarm text template for one event: each placeholder naming one of
// AlarmFieldKeys (without regard to case) becomes the event's value, or in heading mode the
// field's heading text. The event may be null in heading mode only; it is never changed.
// Reads nothing but the language texts and the object information files.
QString FormatAlarmTemplate(const QString& Template, const QString& DateFormat, const QString& TimeFormat,
                            const cAlarm* Alarm, bool AsHeadings);

// The value of one field (AlarmFieldKeys) of an event, as a template shows it.
QString AlarmFieldValue(int field, const cAlarm& alarm, const QString& dateFormat, const QString& timeFormat);
