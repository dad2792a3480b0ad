#pragma once

#include <QByteArray>
#include <QtGlobal>

class cIDCode;

// One ID code inside TRANSLATION, or without its ID code (which UPDATEIDCODE carries in front
// of the record instead).
namespace LinkIdCodeRecord {

enum class IdCodeField { Included, Left };

void Append(QByteArray& payload, const cIDCode& idCode, IdCodeField idCodeField = IdCodeField::Included);
// Reads the carried fields at pos and advances it; false, pos and idCode unchanged, when the
// record does not fit.
bool Read(const QByteArray& payload, qsizetype& pos, cIDCode& idCode,
          IdCodeField idCodeField = IdCodeField::Included);

}  // namespace LinkIdCodeRecord
