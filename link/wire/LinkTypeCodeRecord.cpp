/*
 * Writes and reads one cTypeCode record as name, priority, reset type code and type code. Read
 * fills a fresh object and commits it and pos only when all four fields were read.
 */
#include "link/wire/LinkTypeCodeRecord.h"

#include "intake/translations/cTypeCode.h"
#include "link/wire/LinkEncoding.h"

namespace LinkTypeCodeRecord {

void Append(QByteArray& payload, const cTypeCode& typeCode)
{
    payload += PackShortString(typeCode.m_Name);
    payload += IntToBytes(typeCode.m_Prio);
    payload += PackShortString(typeCode.m_ResetTypeCode);
    payload += PackShortString(typeCode.m_TypeCode);
}

bool Read(const QByteArray& payload, qsizetype& pos, cTypeCode& typeCode)
{
    qsizetype at = pos;
    // A default-constructed object is filled, so on success typeCode is replaced as a whole, and
    // any field the record does not carry falls back to its default.
    cTypeCode read;
    if (!(GetShortString(payload, at, read.m_Name) && GetIntFromBytes(payload, at, read.m_Prio)
          && GetShortString(payload, at, read.m_ResetTypeCode) && GetShortString(payload, at, read.m_TypeCode)))
        return false;
    typeCode = read;
    pos = at;
    return true;
}

}  // namespace LinkTypeCodeRecord
