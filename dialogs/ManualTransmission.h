#pragma once

#include <QString>
#include <QStringList>

class cAlarm;

// Sending one event by hand to a chosen Corvane receiver.
namespace ManualTransmission {

// The receiver names of section [Receivers] of "Settings/CorvaneReceivers.INI" under the
// shared folder: each line's text before its first "=", trimmed, in file order.
QStringList ReceiverNames();

// "3||||||" + receiver + "|" + the event's ManualTransmissionFormat text + LF, formed with the
// typed small comment in place of the event's own.
QString ReceiverMessage(const QString& receiver, const cAlarm& alarm, const QString& typedSmallComment);

// A station with its own Corvane link writes the message there (dropped while Corvane is not
// connected); a client would pass it to its server.
void Send(const QString& message);

}  // namespace ManualTransmission
