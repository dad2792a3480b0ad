#include "intake/entry/cTemporaryAppendObject.h"

#include "intake/entry/AlarmEntry.h"

void cTemporaryAppendObject::CreateTemporaryAppendObject(
    const QVariant& AlarmTime, const QString& ProtocolType, qint16 DefaultPrio, qint16 DefaultType,
    const QString& DefaultAlarmCode, const QString& ExtraText, const QString& Originator, const QString& ObjectID,
    const EntryPort* PortObject, qint16 TranslationNumberToUse, const std::shared_ptr<cTranslate>& SpecificTranslationToUse,
    const QString& LineCardNumber, bool MessageIsFollowedBySpeech, bool IsAConfirmationSMS, const QString& XMLDocument,
    const QString& ForcedTypeCode, const QString& SIAModifier)
{
    m_AlarmTime = AlarmTime;
    m_ProtocolType = ProtocolType;
    m_DefaultPrio = DefaultPrio;
    m_DefaultType = DefaultType;
    m_DefaultAlarmCode = DefaultAlarmCode;
    m_ExtraText = ExtraText;
    m_Originator = Originator;
    m_ObjectID = ObjectID;
    m_PortObject = PortObject;
    m_TranslationNumberToUse = TranslationNumberToUse;
    m_SpecificTranslationToUse = SpecificTranslationToUse;
    m_LineCardNumber = LineCardNumber;
    m_MessageIsFollowedBySpeech = MessageIsFollowedBySpeech;
    m_IsAConfirmationSMS = IsAConfirmationSMS;
    m_XMLDocument = XMLDocument;
    m_ForcedTypeCode = ForcedTypeCode;
    m_SIAModifier = SIAModifier;
}

void cTemporaryAppendObject::CreateTemporaryAppendObject(const AlarmEntryArguments& call)
{
    CreateTemporaryAppendObject(call.AlarmTime, call.ProtocolType, call.DefaultPrio, call.DefaultType,
                                call.DefaultAlarmCode, call.ExtraText, call.Originator, call.ObjectID, call.PortObject,
                                call.TranslationNumberToUse, call.SpecificTranslationToUse, call.LineCardNumber,
                                call.MessageIsFollowedBySpeech, call.IsAConfirmationSMS, call.XMLDocument,
                                call.ForcedTypeCode, call.SIAModifier);
}

AlarmEntryArguments cTemporaryAppendObject::Arguments() const
{
    return AlarmEntryArguments{m_AlarmTime, m_ProtocolType, m_DefaultPrio, m_DefaultType, m_DefaultAlarmCode,
                               m_ExtraText, m_Originator, m_ObjectID, m_PortObject, m_TranslationNumberToUse,
                               m_SpecificTranslationToUse, m_LineCardNumber, m_MessageIsFollowedBySpeech,
                               m_IsAConfirmationSMS, m_XMLDocument, m_ForcedTypeCode, m_SIAModifier};
}

void cTemporaryAppendObject::AppendTemporaryAppendObject() const
{
    AppendAlarm(Arguments());
}
