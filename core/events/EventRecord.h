#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class cAlarm;

// The on-disk form of one event, the same in the single event file and in each event file:
// little-endian integers, Windows-1252 texts each with a 16-bit byte count, dates as 8-byte
// doubles, a fixed-width comment and reserved bytes. Pure: no files here.
namespace EventRecord {

// The longest record the start-up check of the single event file accepts.
constexpr qint32 MaxLength = 10000;
// A record whose texts are all empty and whose comment width is 0.
constexpr qint32 EmptyLength = 91;

struct Encoded {
    QByteArray bytes;
    // Some texts were cut so that the record stays within MaxLength.
    bool textsCut = false;
};

// The record of the event with its comment cut or padded with blanks to commentWidth
// characters. When the record would be longer than MaxLength the longest texts are cut
// to fit.
Encoded Encode(const cAlarm& alarm, int commentWidth);

struct Decoded {
    bool ok = false;
    // The record's own length field.
    qint32 storedLength = 0;
    // The bytes its fields took; the next record begins there. Also set when only a field's
    // value was refused (a date that is none), so a reader can go on behind the record.
    qint32 size = 0;
    // The width the comment was stored with.
    int commentWidth = 0;
    QString error;
};

// Reads the record at the start of data into the record fields of alarm (the comment
// without its surrounding blanks); the length field is not checked against the fields. A
// date that is not finite or lies beyond what a date value takes refuses the record.
// On failure the alarm may hold some fields and should be dropped.
Decoded Decode(QByteArrayView data, cAlarm& alarm);

// The 32-bit length field at the start of data; missing bytes count as zero.
qint32 LengthAt(QByteArrayView data);

}  // namespace EventRecord
