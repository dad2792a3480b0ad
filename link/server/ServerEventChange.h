#pragma once

#include <QByteArray>
#include <QString>

// A client's change of an event (OLDEVENT) applied at the server: the record is read whole
// before anything changes; of it the event takes only what a client may change, stamped with
// the slot's user (EventOwner::ApplyClientChange).
namespace ServerEventChange {

// False when the record is malformed or names no held event (logged); nothing changed then.
bool Apply(const QByteArray& record, const QString& userSignature);

}  // namespace ServerEventChange
