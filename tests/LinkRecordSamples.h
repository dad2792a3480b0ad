/*
 * Builders for sample records in which distinct fields hold distinct values, so a field copied
 * into the wrong place, or dropped, shows up as a mismatch. Dates come from SampleDate, which sets
 * the day and second together. ID codes and type codes derive some fields from their code
 * argument, and the translation combines two of each.
 */
#pragma once

#include "core/events/cAlarm.h"
#include "intake/translations/cTranslate.h"

#include <memory>

// Events, ID codes and translations with every carried field set to a value of its own.
inline DateValue SampleDate(int day, int second)
{
    // The date serial and the time serial are added to give one value with both parts. For
    // example, SampleDate(3, 3) is 3 May 2024 at 13:14:03, and no two calls used here share a day
    // or a second.
    return DateValue(DateValue::DateSerial(2024, 5, day).Serial() + DateValue::TimeSerial(13, 14, second).Serial());
}

inline cAlarm SampleAlarm()
{
    cAlarm alarm;
    alarm.m_FilePointer = 4711;
    alarm.m_IsStored = true;
    alarm.m_Status = 3;
    alarm.m_Repeated = true;
    alarm.m_SentToCorvane = true;
    // The three times all differ, so swapping any two of them changes the result.
    alarm.m_TimeStamp = SampleDate(1, 1);
    alarm.m_AckedTime = SampleDate(2, 2);
    alarm.m_ArrivedTime = SampleDate(3, 3);
    // The texts are numbered in list order: m_AlarmCodeToStore becomes "t1 é" and
    // m_ObjectInformation becomes "t24 é". The non-ASCII letter checks that the text's encoding is
    // carried. Inserting a field in the middle renumbers every field after it.
    int n = 0;
    for (QString* text : {&alarm.m_AlarmCodeToStore, &alarm.m_AlarmCode, &alarm.m_ExtraText, &alarm.m_ProtocolType,
                          &alarm.m_TranslatedPrio, &alarm.m_TranslatedTypeCode, &alarm.m_TranslatedIDCode,
                          &alarm.m_TranslatedMapName, &alarm.m_TranslationFile, &alarm.m_ResetTypeCode,
                          &alarm.m_Prio, &alarm.m_TypeCode, &alarm.m_IdCode, &alarm.m_SIAStatus, &alarm.m_SIAAddress,
                          &alarm.m_SIAModifier, &alarm.m_SmallComment, &alarm.m_Originator, &alarm.m_User,
                          &alarm.m_PortDescription, &alarm.m_Customer, &alarm.m_LineCardNumber,
                          &alarm.m_ResetIdCode, &alarm.m_ObjectInformation})
        *text = QStringLiteral("t%1 \u00e9").arg(++n);
    alarm.m_AlarmId = 123456;
    return alarm;
}

inline std::shared_ptr<cIDCode> SampleIdCode(const QString& code)
{
    // Only m_IdCode, m_ObjectName and m_ResetIdCode depend on code. The other fields are the same
    // for every sample ID code.
    auto idCode = std::make_shared<cIDCode>();
    idCode->m_IdCode = code;
    idCode->m_AliveTestInterval = 90;
    idCode->m_AliveTestIntervalHasExceeded = true;
    idCode->m_LastIncomingEvent = SampleDate(4, 4);
    idCode->m_NextAliveTestExpirationTime = SampleDate(5, 5);
    idCode->m_MapName = "Hall.bmp/10/20";
    idCode->m_ServiceMode = 2;
    idCode->m_ServicePeriodBegin = SampleDate(6, 6);
    idCode->m_ServicePeriodEnd = SampleDate(7, 7);
    idCode->m_ObjectName = "Object " + code;
    idCode->m_Originator = "ORIG";
    idCode->m_KDM600ExportAlarmCode = "A1";
    idCode->m_KDM600ExportProtocol = "5";
    idCode->m_Customer = "Customer";
    idCode->m_ResetIdCode = "R" + code;
    return idCode;
}

inline std::shared_ptr<cTypeCode> SampleTypeCode(const QString& code, qint16 prio)
{
    auto typeCode = std::make_shared<cTypeCode>();
    typeCode->m_TypeCode = code;
    typeCode->m_Prio = prio;
    typeCode->m_Name = "Name " + code;
    typeCode->m_ResetTypeCode = "R" + code;
    return typeCode;
}

inline cTranslate SampleTranslation()
{
    cTranslate translation;
    translation.m_FileName = "Fire";
    translation.m_IdCodes.Append(SampleIdCode("1001"));
    translation.m_IdCodes.Append(SampleIdCode("1002"));
    translation.m_TypeCodes.Append(SampleTypeCode("BA", 1));
    // The negative priority covers signed values; the two type codes differ in code, priority,
    // name and reset code.
    translation.m_TypeCodes.Append(SampleTypeCode("BR", -2));
    return translation;
}
