#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class cAlarm;

// The on-disk form of a reset event held back until its alarm is known: its event record,
// then what the entry decided that the record does not keep but the matching and the
// dispatch read (protocol slot, SIA event code, whether an ID code matched, whether speech
// follows), and a CRC-16 of all of it, so a file cut short or garbled is told from a sound
// one. Little-endian like the record. Pure: no files here.
namespace HeldEventRecord {

QByteArray Encode(const cAlarm& alarm);

struct Decoded {
    bool ok = false;
    QString error;
};

// The held event in data into alarm; data must hold exactly one such record. On failure the
// alarm may hold some fields and should be dropped.
Decoded Decode(QByteArrayView data, cAlarm& alarm);

}  // namespace HeldEventRecord
