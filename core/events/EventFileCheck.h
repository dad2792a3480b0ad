#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// What the length fields of a single event file say about it.
struct EventsFileScan {
    enum Result { Sound, ZeroLength, BadLength };
    Result result = Sound;
    // Sound: the number of records. Otherwise the number of sound records before the damage.
    qint32 count = 0;
    // Where the damage is: the 1-based position of the length field, and its value.
    qint64 position = 0;
    qint32 length = 0;
};

// Walks the records by their length fields only; the contents are not looked at. A length
// of 0, below 0, over the longest record or running past the end is damage.
EventsFileScan ScanEventsFile(QByteArrayView bytes);

// Checks the single event file before it is loaded: a damaged file is repaired with the
// user's consent (unasked in service mode) and the program then ends; a sound file keeps at
// most MaxAlarms records. False when the program is to end (the main window has been told).
bool CheckEventsFile();
