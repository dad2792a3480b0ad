/*
 * Builds and parses the UPDATEIDCODE payload: the translation name and ID code as short strings,
 * then the ID-code record with its ID code left out. Parse fills copies and hands them to the
 * caller only when every field was read.
 */
#include "link/wire/IdCodeUpdatePayload.h"

#include "intake/translations/cIDCode.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkIdCodeRecord.h"

namespace IdCodeUpdatePayload {

QByteArray Build(const QString& translationName, const cIDCode& idCode)
{
    QByteArray payload = PackShortString(translationName) + PackShortString(idCode.m_IdCode);
    LinkIdCodeRecord::Append(payload, idCode, LinkIdCodeRecord::IdCodeField::Left);
    return payload;
}

bool Parse(const QByteArray& payload, QString& translationName, cIDCode& idCode)
{
    qsizetype pos = 0;
    QString name;
    // Starting from a copy keeps the fields the record does not carry as the caller had them, and
    // a failure leaves idCode untouched.
    cIDCode read = idCode;
    if (!GetShortString(payload, pos, name) || !GetShortString(payload, pos, read.m_IdCode)
        || !LinkIdCodeRecord::Read(payload, pos, read, LinkIdCodeRecord::IdCodeField::Left))
        return false;
    translationName = name;
    idCode = read;
    return true;
}

}  // namespace IdCodeUpdatePayload
