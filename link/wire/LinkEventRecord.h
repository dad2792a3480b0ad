#pragma once

#include <QByteArray>

class cAlarm;

// One event as INITIALEVENT, OLDEVENT and NEWEVENT carry it; the record fills the payload.
namespace LinkEventRecord {

QByteArray Build(const cAlarm& alarm);
// Sets the carried fields of alarm and leaves the others as they are; false, with alarm
// unchanged, when the payload is cut short or malformed. Bytes after the record are ignored.
bool Parse(const QByteArray& payload, cAlarm& alarm);

}  // namespace LinkEventRecord
