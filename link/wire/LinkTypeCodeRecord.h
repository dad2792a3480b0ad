#pragma once

#include <QByteArray>
#include <QtGlobal>

class cTypeCode;

// One type code inside TRANSLATION: name, priority, reset type code, type code.
namespace LinkTypeCodeRecord {

void Append(QByteArray& payload, const cTypeCode& typeCode);
// Reads at pos and advances it; false, pos unchanged, when the record does not fit.
bool Read(const QByteArray& payload, qsizetype& pos, cTypeCode& typeCode);

}  // namespace LinkTypeCodeRecord
