#pragma once

#include <QByteArray>

// A client station's copy of the server's events: INITIALEVENT, OLDEVENT and NEWEVENT keep
// Alarms and the two event lists equal to the server's, keyed by the server's record number.
namespace ClientEventMirror {

// False, with nothing changed, when the payload is not a whole event record.
bool AddEvent(const QByteArray& payload, bool present);
bool UpdateEvent(const QByteArray& payload);
// Before a (re)connection: no event and no row. The store is being taken until EndStoreTake.
void Clear();
// The store's answer is in (or will not come): a change kept meanwhile for an event that the
// answer did not bring either is logged, once with their count, and the memory the take left
// unused goes back to the system.
void EndStoreTake();

}  // namespace ClientEventMirror
