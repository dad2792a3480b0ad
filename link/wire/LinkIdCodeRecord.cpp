/*
 * Writes and reads one cIDCode record. IdCodeField decides whether the ID code string is in the
 * record, right after the two alive-test fields, or left out because the payload carries it
 * elsewhere. Read fills a copy at a local position and commits both the copy and pos only when
 * every field was read.
 */
#include "link/wire/LinkIdCodeRecord.h"

#include "intake/translations/cIDCode.h"
#include "link/wire/LinkEncoding.h"

namespace LinkIdCodeRecord {

void Append(QByteArray& payload, const cIDCode& idCode, IdCodeField idCodeField)
{
    // A negative interval from a translation file has no encoding; it means no alive test.
    payload += LongOrZero(idCode.m_AliveTestInterval);
    payload += FlagToBytes(idCode.m_AliveTestIntervalHasExceeded);
    // With Left the ID code is skipped here and in Read alike, so both ends must pass the same
    // choice.
    if (idCodeField == IdCodeField::Included)
        payload += PackShortString(idCode.m_IdCode);
    payload += PackDateTime(idCode.m_LastIncomingEvent);
    payload += PackDateTime(idCode.m_NextAliveTestExpirationTime);
    payload += PackShortString(idCode.m_MapName);
    // The service mode travels as one Integer and is cut to its low 16 bits.
    payload += IntToBytes(idCode.m_ServiceMode);
    payload += PackDateTime(idCode.m_ServicePeriodBegin);
    payload += PackDateTime(idCode.m_ServicePeriodEnd);
    for (const QString* text : {&idCode.m_ObjectName, &idCode.m_Originator, &idCode.m_KDM600ExportAlarmCode,
                                &idCode.m_KDM600ExportProtocol, &idCode.m_Customer, &idCode.m_ResetIdCode})
        payload += PackShortString(*text);
}

bool Read(const QByteArray& payload, qsizetype& pos, cIDCode& idCode, IdCodeField idCodeField)
{
    qsizetype at = pos;
    // Starting from a copy keeps the ID code in place when it is left out, and leaves idCode
    // unchanged on failure.
    cIDCode read = idCode;
    bool ok = GetLongFromBytes(payload, at, read.m_AliveTestInterval)
              && GetFlagFromBytes(payload, at, read.m_AliveTestIntervalHasExceeded)
              && (idCodeField == IdCodeField::Left || GetShortString(payload, at, read.m_IdCode))
              && GetDateTimeFromBytes(payload, at, read.m_LastIncomingEvent)
              && GetDateTimeFromBytes(payload, at, read.m_NextAliveTestExpirationTime)
              && GetShortString(payload, at, read.m_MapName) && GetIntFromBytes(payload, at, read.m_ServiceMode)
              && GetDateTimeFromBytes(payload, at, read.m_ServicePeriodBegin)
              && GetDateTimeFromBytes(payload, at, read.m_ServicePeriodEnd);
    for (QString* text : {&read.m_ObjectName, &read.m_Originator, &read.m_KDM600ExportAlarmCode,
                          &read.m_KDM600ExportProtocol, &read.m_Customer, &read.m_ResetIdCode})
        ok = ok && GetShortString(payload, at, *text);
    // On failure neither idCode nor pos has changed, so the caller can report the payload as
    // malformed.
    if (!ok)
        return false;
    idCode = read;
    pos = at;
    return true;
}

}  // namespace LinkIdCodeRecord
