#pragma once

#include <QByteArray>

// A client station's copy of the server's events: INITIALEVENT, OLDEVENT and NEWEVENT keep
// Alarms and the two event lists equal to the server's, keyed by the server's record number.
namespace ClientEventMirror {

// False, with nothing changed, when the payload is not a whole event record.
bool AddEvent(const QByteArray& payload, bool present);
bool UpdateEvent(const QByteArray& payload);
// Before a (re)connection: no event and no row.
void Clear();
// The whole store has come in.
void StoreTaken();

}  // namespace ClientEventMirror
