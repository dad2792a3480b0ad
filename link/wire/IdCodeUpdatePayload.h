#pragma once

#include <QByteArray>
#include <QString>

class cIDCode;

// One ID code after a change at the server (UPDATEIDCODE): the translation's name, the ID
// code, then the ID-code record without its ID code.
namespace IdCodeUpdatePayload {

QByteArray Build(const QString& translationName, const cIDCode& idCode);
// False, with nothing changed, when the payload is cut short or malformed.
bool Parse(const QByteArray& payload, QString& translationName, cIDCode& idCode);

}  // namespace IdCodeUpdatePayload
