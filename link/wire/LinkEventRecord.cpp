/*
 * Writes a cAlarm as one event record and reads it back field for field in the same order. The
 * record holds the file pointer, three flags and the status, three dates, twenty-two short
 * strings, the alarm id and two more short strings; with every string empty that makes the 100
 * bytes of EmptySize. A field added or moved must change Build, Parse and EmptySize together.
 * Parse fills a copy and assigns it only when the whole record was read.
 */
#include "link/wire/LinkEventRecord.h"

#include "core/events/cAlarm.h"
#include "link/wire/LinkEncoding.h"

namespace LinkEventRecord {

QByteArray Build(const cAlarm& alarm)
{
    // LongOrZero sends a negative file pointer as 0, so the record keeps its fixed size.
    QByteArray record = LongOrZero(alarm.m_FilePointer);
    record += FlagToBytes(alarm.m_IsStored);
    record += IntToBytes(alarm.m_Status);
    record += FlagToBytes(alarm.m_Repeated);
    record += FlagToBytes(alarm.m_SentToCorvane);
    record += PackDateTime(alarm.m_TimeStamp);
    record += PackDateTime(alarm.m_AckedTime);
    record += PackDateTime(alarm.m_ArrivedTime);
    // The order of this list must match the list in Parse exactly; each entry is one short string
    // on the wire.
    for (const QString* text : {&alarm.m_AlarmCodeToStore, &alarm.m_AlarmCode, &alarm.m_ExtraText,
                                &alarm.m_ProtocolType, &alarm.m_TranslatedPrio, &alarm.m_TranslatedTypeCode,
                                &alarm.m_TranslatedIDCode, &alarm.m_TranslatedMapName, &alarm.m_TranslationFile,
                                &alarm.m_ResetTypeCode, &alarm.m_Prio, &alarm.m_TypeCode, &alarm.m_IdCode,
                                &alarm.m_SIAStatus, &alarm.m_SIAAddress, &alarm.m_SIAModifier, &alarm.m_SmallComment,
                                &alarm.m_Originator, &alarm.m_User, &alarm.m_PortDescription, &alarm.m_Customer,
                                &alarm.m_LineCardNumber})
        record += PackShortString(*text);
    record += LongOrZero(alarm.m_AlarmId);
    record += PackShortString(alarm.m_ResetIdCode);
    record += PackShortString(alarm.m_ObjectInformation);
    return record;
}

bool Parse(const QByteArray& payload, cAlarm& alarm)
{
    // The copy keeps the fields the record does not carry, and alarm stays as it was if any read
    // fails.
    cAlarm read = alarm;
    qsizetype pos = 0;
    // The chain stops at the first failed read, and the calls after it never run.
    bool ok = GetLongFromBytes(payload, pos, read.m_FilePointer) && GetFlagFromBytes(payload, pos, read.m_IsStored)
              && GetIntFromBytes(payload, pos, read.m_Status) && GetFlagFromBytes(payload, pos, read.m_Repeated)
              && GetFlagFromBytes(payload, pos, read.m_SentToCorvane)
              && GetDateTimeFromBytes(payload, pos, read.m_TimeStamp)
              && GetDateTimeFromBytes(payload, pos, read.m_AckedTime)
              && GetDateTimeFromBytes(payload, pos, read.m_ArrivedTime);
    // Once ok is false, the && skips every later string read, so pos is not advanced past the
    // failure.
    for (QString* text : {&read.m_AlarmCodeToStore, &read.m_AlarmCode, &read.m_ExtraText, &read.m_ProtocolType,
                          &read.m_TranslatedPrio, &read.m_TranslatedTypeCode, &read.m_TranslatedIDCode,
                          &read.m_TranslatedMapName, &read.m_TranslationFile, &read.m_ResetTypeCode, &read.m_Prio,
                          &read.m_TypeCode, &read.m_IdCode, &read.m_SIAStatus, &read.m_SIAAddress,
                          &read.m_SIAModifier, &read.m_SmallComment, &read.m_Originator, &read.m_User,
                          &read.m_PortDescription, &read.m_Customer, &read.m_LineCardNumber})
        ok = ok && GetShortString(payload, pos, *text);
    // The alarm id and the last two strings follow the strings, as in Build.
    ok = ok && GetLongFromBytes(payload, pos, read.m_AlarmId) && GetShortString(payload, pos, read.m_ResetIdCode)
         && GetShortString(payload, pos, read.m_ObjectInformation);
    if (ok)
        alarm = read;
    return ok;
}

}  // namespace LinkEventRecord
