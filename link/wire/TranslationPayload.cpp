/*
 * Converts a translation to and from the TRANSLATION payload. Build writes the file name as a
 * short string, then the ID code count and records, then the type code count and records. Parse
 * reads the same fields back in that order. Each record's layout belongs to LinkIdCodeRecord and
 * LinkTypeCodeRecord, and ReadCount is the reader for both counts.
 */
#include "link/wire/TranslationPayload.h"

#include "intake/translations/cTranslate.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkIdCodeRecord.h"
#include "link/wire/LinkTypeCodeRecord.h"

#include <algorithm>

namespace TranslationPayload {

namespace {

// The count is read as a signed Integer and reinterpreted unsigned, so a wire value that reads as
// -1 gives 65535 records rather than a negative count.
bool ReadCount(const QByteArray& payload, qsizetype& pos, int& count)
{
    qint16 value = 0;
    if (!GetIntFromBytes(payload, pos, value))
        return false;
    count = static_cast<quint16>(value);
    return true;
}

}  // namespace

QByteArray Build(const cTranslate& translation)
{
    QByteArray payload = PackShortString(translation.m_FileName);
    // Clamping keeps the count within what ReadCount can give back; the records written always
    // match the count written before them.
    const qsizetype idCodes = std::min<qsizetype>(translation.m_IdCodes.Count(), MaxRecords);
    payload += IntToBytes(idCodes);
    for (qsizetype i = 0; i < idCodes; ++i)
        LinkIdCodeRecord::Append(payload, *translation.m_IdCodes.At(i));
    const qsizetype typeCodes = std::min<qsizetype>(translation.m_TypeCodes.Count(), MaxRecords);
    payload += IntToBytes(typeCodes);
    for (qsizetype i = 0; i < typeCodes; ++i)
        LinkTypeCodeRecord::Append(payload, *translation.m_TypeCodes.At(i));
    return payload;
}

bool Parse(const QByteArray& payload, cTranslate& translation)
{
    qsizetype pos = 0;
    int count = 0;
    // The name and the ID code count must both be present; a payload that ends before either one
    // fails before any record is read.
    if (!GetShortString(payload, pos, translation.m_FileName) || !ReadCount(payload, pos, count))
        return false;
    // Each record is appended only after it reads whole, so a failure leaves the records read so
    // far in the translation.
    for (int i = 0; i < count; ++i) {
        auto idCode = std::make_shared<cIDCode>();
        if (!LinkIdCodeRecord::Read(payload, pos, *idCode))
            return false;
        translation.m_IdCodes.Append(std::move(idCode));
    }
    // The type code count comes right after the last ID code record; a missing count fails with
    // the ID codes already added.
    if (!ReadCount(payload, pos, count))
        return false;
    for (int i = 0; i < count; ++i) {
        auto typeCode = std::make_shared<cTypeCode>();
        if (!LinkTypeCodeRecord::Read(payload, pos, *typeCode))
            return false;
        translation.m_TypeCodes.Append(std::move(typeCode));
    }
    return true;
}

}  // namespace TranslationPayload
