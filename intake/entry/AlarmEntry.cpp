/*
 * Builds one event from an entry call in a fixed order: defaults, SIA or Contact ID preparation,
 * field rules before translation, translation, port text for own events, field rules after
 * translation, closing members, first status and hold decision. The event is then either held or
 * dispatched, and after a dispatch the held reset events are retried. Each stage runs through
 * RunEntryStep, and AlarmEntryWork carries the working code and the flags from one stage to the
 * next. A confirmation SMS skips translation, the status decision and the hold.
 */
#include "intake/entry/AlarmEntry.h"

#include "intake/entry/AlarmEntryStages.h"
#include "intake/entry/AlarmEntryWork.h"
#include "intake/entry/AlarmIds.h"
#include "intake/entry/EntryDefaults.h"
#include "intake/entry/EntryGuard.h"
#include "intake/entry/EntryTexts.h"
#include "intake/lookup/LookupRules.h"
#include "core/events/ProtocolSlots.h"
#include "intake/lookup/TranslationLookup.h"
#include "intake/reset/HeldResetEvents.h"

#include "core/text/LanguageTexts.h"
#include "core/dispatch/NewAlarmDispatch.h"
#include "core/settings/Settings.h"
#include "core/log/SystemLog.h"
#include "core/events/cAlarm.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/ValueConversion.h"
#include "intake/entry/EntryPort.h"

#include <optional>

namespace {

const QString General = QStringLiteral("General");

// Before or after translation: the XML field-rule section of the event's slot; empty for
// slots without rules.
QString FieldRuleSection(qint16 slot, bool afterTranslation)
{
    // For slot SOSXMLv4 after translation this gives "SOSAccessV4_AfterTranslation".
    const QString when = afterTranslation ? QStringLiteral("_AfterTranslation") : QStringLiteral("_BeforeTranslation");
    if (slot == ProtocolSlots::SOSXMLv4)
        return QStringLiteral("SOSAccessV4") + when;
    if (slot == ProtocolSlots::VirtualReceiver)
        return QStringLiteral("VirtualReceiver") + when;
    return QString();
}

// Sets every member that the call's arguments give before any decoding, together with the working
// code that the later stages cut from. A time that cannot be read is logged, and m_TimeStamp is
// then left as constructed.
void ApplyDefaults(AlarmEntryWork& work)
{
    cAlarm& alarm = *work.alarm;
    const AlarmEntryArguments& call = work.call;

    // Numbered first, so even an event that is later held keeps its number.
    alarm.m_AlarmId = GetNextAlarmId();
    alarm.m_AlarmCode = call.DefaultAlarmCode;
    alarm.m_ExtraText = call.ExtraText;
    if (const std::optional<DateValue> time = EntryDefaults::AlarmTimeToDate(call.AlarmTime))
        alarm.m_TimeStamp = *time;
    else
        WriteSysLog(GetText(EntryTexts::AlarmTimeNotRead) + QStringLiteral(" (") + call.DefaultAlarmCode + u')', 3);
    alarm.m_Originator = call.Originator;
    alarm.m_LineCardNumber = call.LineCardNumber;
    if (call.PortObject != nullptr)
        alarm.m_PortDescription = EntryDefaults::WithLineCard(call.PortObject->m_PortDescription, call.LineCardNumber);
    alarm.m_ArrivedTime = Clock::Now();

    // Read on every call, so a changed setting applies to the next event.
    if (const std::optional<QString> prio = EntryDefaults::CallerPrio(call.DefaultPrio, call.PortObject))
        alarm.m_Prio = *prio;
    else
        alarm.m_Prio = ReadSharedIni(General, QStringLiteral("NonTextDefaultPrio"), QString());
    work.alwaysApplyNonTextDefaultPrio =
        Val(ReadSharedIni(General, QStringLiteral("AlwaysApplyNonTextDefaultPrio"), QStringLiteral("0"))) != 0.0;

    // A negative DefaultType means none, so m_TypeCode stays as constructed.
    if (call.DefaultType >= 0)
        alarm.m_TypeCode = QString::number(call.DefaultType);
    alarm.m_AlarmCodeToStore = EntryDefaults::StoredCodeText(call.DefaultAlarmCode, call.ExtraText);
    work.workingCode = call.DefaultAlarmCode;

    // The sender's number names the object; the message text stays the event's text.
    if (call.TranslationNumberToUse == ProtocolSlots::SMS && !call.Originator.isEmpty() && call.PortObject != nullptr &&
        call.PortObject->m_UseSenderAsIDCode) {
        // An SMS "Door open" from "+123" with no extra text stores "Door open", takes "Door open"
        // as its extra text, and takes "+123" as both its alarm code and its working code.
        alarm.m_AlarmCodeToStore = call.DefaultAlarmCode;
        if (!call.ExtraText.isEmpty())
            alarm.m_AlarmCodeToStore += u' ' + call.ExtraText;
        else
            alarm.m_ExtraText = call.DefaultAlarmCode;
        alarm.m_AlarmCode = call.Originator;
        work.workingCode = call.Originator;
    }
}

// Runs only for slots that have a rule section. Before translation it always copies m_AlarmCode
// into the working code, even when no rule changed the alarm code.
void ApplyFieldRules(AlarmEntryWork& work, bool afterTranslation)
{
    const QString section = FieldRuleSection(work.call.TranslationNumberToUse, afterTranslation);
    if (section.isEmpty())
        return;
    RunEntryStep(*work.alarm, [&] { AlarmEntryStages::ApplyFieldRules(work, section); });
    // A rule that sets the alarm code decides what is translated.
    if (!afterTranslation)
        work.workingCode = work.alarm->m_AlarmCode;
}

// Only the station's own events with a port get the port description and line card appended to the
// translated type code.
void AppendOwnEventPort(AlarmEntryWork& work)
{
    const EntryPort* port = work.call.PortObject;
    if (!work.IsOwnEvent() || port == nullptr)
        return;
    cAlarm& alarm = *work.alarm;
    alarm.m_TranslatedTypeCode = EntryDefaults::WithLineCard(
        alarm.m_TranslatedTypeCode + QStringLiteral(" (") + port->m_PortDescription + u')', work.call.LineCardNumber);
}

// Runs after both the confirmation-SMS path and the translation path, so every event gets these
// members.
void SetClosingMembers(AlarmEntryWork& work)
{
    cAlarm& alarm = *work.alarm;
    const AlarmEntryArguments& call = work.call;
    alarm.m_TranslationNumberToUse = call.TranslationNumberToUse;
    alarm.m_IsAConfirmationSMS = call.IsAConfirmationSMS;
    alarm.m_SIADataCode = work.siaEventCode;
    alarm.m_TranslationIsOk = work.matched;
    alarm.m_MessageIsFollowedBySpeech = call.MessageIsFollowedBySpeech;
}

}  // namespace

// The comparison ignores case, so "quelvar" counts too.
bool AlarmEntryWork::IsOwnEvent() const
{
    return call.ProtocolType.compare(QLatin1String("QUELVAR"), Qt::CaseInsensitive) == 0;
}

void AppendAlarm(const QVariant& AlarmTime, const QString& ProtocolType, qint16 DefaultPrio, qint16 DefaultType,
                 const QString& DefaultAlarmCode, const QString& ExtraText, const QString& Originator,
                 const QString& ObjectID, const EntryPort* PortObject, qint16 TranslationNumberToUse,
                 const std::shared_ptr<cTranslate>& SpecificTranslationToUse, const QString& LineCardNumber,
                 bool MessageIsFollowedBySpeech, bool IsAConfirmationSMS, const QString& XMLDocument,
                 const QString& ForcedTypeCode, const QString& SIAModifier)
{
    // Packs the arguments in the struct's declaration order, so a new field has to go into the
    // same place in both.
    AppendAlarm(AlarmEntryArguments{AlarmTime, ProtocolType, DefaultPrio, DefaultType, DefaultAlarmCode, ExtraText,
                                    Originator, ObjectID, PortObject, TranslationNumberToUse, SpecificTranslationToUse,
                                    LineCardNumber, MessageIsFollowedBySpeech, IsAConfirmationSMS, XMLDocument,
                                    ForcedTypeCode, SIAModifier});
}

void AppendAlarm(const AlarmEntryArguments& call)
{
    const Profile::ReadPass settingsRead;
    AlarmEntryWork work;
    work.call = call;
    // The event is shared, so it can be held or dispatched beyond this call.
    work.alarm = std::make_shared<cAlarm>();
    cAlarm& alarm = *work.alarm;
    const qint16 slot = call.TranslationNumberToUse;

    RunEntryStep(alarm, [&] { ApplyDefaults(work); });
    if (slot == ProtocolSlots::SIA || slot == ProtocolSlots::ContactID)
        RunEntryStep(alarm, [&] { AlarmEntryStages::PrepareDataCodes(work); });
    // The translated priority and type start as the raw ones, so an event that no translation
    // changes still shows them. This comes after the preparation, so the port's SIA priority is
    // included.
    alarm.m_TranslatedPrio = alarm.m_Prio;
    alarm.m_TranslatedTypeCode = alarm.m_TypeCode;
    alarm.m_ProtocolType = call.ProtocolType;
    // The before-translation rules run after the preparation, so they see the prepared code and
    // can replace it.
    ApplyFieldRules(work, false);

    if (call.IsAConfirmationSMS) {
        EntryDefaults::FillConfirmationSMS(alarm, call.ExtraText, call.PortObject,
                                           GetText(EntryTexts::ConfirmationSMS));
    } else {
        RunEntryStep(alarm, [&] { TranslateEvent(work); });
        AppendOwnEventPort(work);
        ApplyFieldRules(work, true);
    }
    SetClosingMembers(work);

    // A confirmation SMS gets no first status and is never held.
    if (!call.IsAConfirmationSMS) {
        LookupRules::DecideFirstStatus(alarm);
        RunEntryStep(alarm, [&] { AlarmEntryStages::DecideHold(work); });
    }
    // A held event is not dispatched and triggers no retry of the other held events.
    if (work.held) {
        RunEntryStep(alarm, [&] { HeldResetEvents::Hold(work.alarm); });
        return;
    }
    RunEntryStep(alarm, [&] { ProcessNewAlarm(work.alarm); });
    // Held reset events are retried after each dispatch, because the alarm just dispatched may be
    // the one they wait for.
    RunEntryStep(alarm, [&] { AlarmEntryStages::RetryHeldResetEvents(); });
}
