/*
 * Holds one alarm-entry call until a decoder performs it. Either overload replaces the whole
 * stored call, so a second Create keeps none of the first call's values; m_SIAASCIIBlockText is
 * left as it was by both.
 */
#include "intake/entry/cTemporaryAppendObject.h"

#include "intake/entry/AlarmEntry.h"

void cTemporaryAppendObject::CreateTemporaryAppendObject(
    const QVariant& AlarmTime, const QString& ProtocolType, qint16 DefaultPrio, qint16 DefaultType,
    const QString& DefaultAlarmCode, const QString& ExtraText, const QString& Originator, const QString& ObjectID,
    const EntryPort* PortObject, qint16 TranslationNumberToUse, const std::shared_ptr<cTranslate>& SpecificTranslationToUse,
    const QString& LineCardNumber, bool MessageIsFollowedBySpeech, bool IsAConfirmationSMS, const QString& XMLDocument,
    const QString& ForcedTypeCode, const QString& SIAModifier)
{
    // The braces fill AlarmEntryArguments in its member order, so the parameters must stay in the
    // same order as its fields. Swapping two of one type, such as ExtraText and Originator, would
    // still compile and mix the values up.
    m_Call = AlarmEntryArguments{AlarmTime,      ProtocolType,           DefaultPrio,        DefaultType,
                                 DefaultAlarmCode, ExtraText,            Originator,         ObjectID,
                                 PortObject,     TranslationNumberToUse, SpecificTranslationToUse, LineCardNumber,
                                 MessageIsFollowedBySpeech, IsAConfirmationSMS, XMLDocument, ForcedTypeCode,
                                 SIAModifier};
}

void cTemporaryAppendObject::CreateTemporaryAppendObject(const AlarmEntryArguments& call)
{
    m_Call = call;
}
