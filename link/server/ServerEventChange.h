#pragma once

#include <QByteArray>
#include <QString>

// A client's change of an event (OLDEVENT) applied at the server: the record is read whole
// before anything changes, the event is stamped with the slot's user, stored, passed to every
// client and its row moved, updated or, for an archived event, removed.
namespace ServerEventChange {

// False when the record is malformed or names no held event (logged); nothing changed then.
bool Apply(const QByteArray& record, const QString& userSignature);

}  // namespace ServerEventChange
