#pragma once

#include <QByteArray>
#include <QtGlobal>

class cAlarm;

// One event as INITIALEVENT, OLDEVENT and NEWEVENT carry it; the record fills the payload.
namespace LinkEventRecord {

// The record of an event whose texts are all empty: its fixed fields and empty strings.
constexpr qsizetype EmptySize = 100;

QByteArray Build(const cAlarm& alarm);
// Sets the carried fields of alarm and leaves the others as they are; false, with alarm
// unchanged, when the payload is cut short or malformed. Bytes after the record are ignored.
bool Parse(const QByteArray& payload, cAlarm& alarm);

}  // namespace LinkEventRecord
