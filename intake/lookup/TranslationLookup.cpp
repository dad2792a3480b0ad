/*
 * Runs the translation stage for one AlarmEntryWork. TranslateEvent walks the translations from
 * GetNextTranslation. For each one, TranslateWith cuts the ID code, scans the ID codes and applies
 * a match. It then cuts the priority and either decodes SIA or Contact ID data codes or applies
 * the type-code rules. A match ends the walk, as does a translation named by the caller. Every
 * attempt writes into the same cAlarm, so fields from an earlier unmatched translation stay unless
 * a later one overwrites them. The unmatched rules then run once with the final matched flag.
 */
#include "intake/lookup/TranslationLookup.h"

#include "core/calls/LinkSendMode.h"
#include "core/events/EventStatus.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/entry/AlarmEntry.h"
#include "intake/lookup/AliveTestReset.h"
#include "intake/lookup/AliveTestTime.h"
#include "intake/entry/AlarmEntryStages.h"
#include "intake/lookup/CodeField.h"
#include "intake/entry/EntryGuard.h"
#include "intake/entry/EntryTexts.h"
#include "intake/lookup/IDCodeScan.h"
#include "intake/lookup/LookupRules.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/TranslationFileFormat.h"
#include "intake/lookup/TranslationSequence.h"

#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "core/calls/MainWindowCalls.h"
#include "core/text/OutsideName.h"
#include "core/calls/StationLinkCalls.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "intake/entry/EntryPort.h"

#include <optional>

namespace {


// Logs, with level 3, a field the translation's layout could not cut, naming the translation file
// and the raw alarm code.
void LogFieldNotCut(const cTranslate& translation, const cAlarm& alarm)
{
    WriteSysLog(GetText(EntryTexts::CodeFieldNotCut) + QStringLiteral(" (") + translation.m_FileName +
                    QStringLiteral(": ") + alarm.m_AlarmCode + u')',
                3);
}

// The first line of the object's information file; empty when there is none.
QString ObjectInformation(const QString& translationFile, const QString& idCode)
{
    // Both names must pass OutsideName::Accept before a path is built from them; a refused name
    // gives empty information.
    const QString fileName = idCode + QStringLiteral(".TXT");
    if (!OutsideName::Accept(translationFile, EntryTexts::InformationNameRefused)
        || !OutsideName::Accept(fileName, EntryTexts::InformationNameRefused))
        return QString();
    QStringList lines;
    // For example, translation file A and ID code 1234 read Information/A/1234.TXT under the
    // shared folder.
    const QString path = State().SharedFolder + QStringLiteral("Information/") + translationFile + u'/' + fileName;
    // An unreadable or empty file also gives empty text.
    if (!AnsiTextFile::ReadLines(PathResolver::Resolve(path), lines) || lines.isEmpty())
        return QString();
    return lines.first();
}

// The list row, the tree and the client stations follow the object's new state.
void PublishIDCode(const cTranslate& translation, const cIDCode& idCode)
{
    TranslationView().UpdateIDCodeItem(translation, idCode);
    TranslationView().UpdateTranslationTreeIcons();
    // Only a network server sends the updated ID code, and it sends it to all clients.
    if (State().IsNetworkServer)
        TranslationLink().SendIDCodeToNetwork(LinkSendMode::ToAllClients, -1, translation, idCode);
}

void ApplyMatch(AlarmEntryWork& work, const std::shared_ptr<cTranslate>& translation,
                const std::shared_ptr<cIDCode>& idCode)
{
    cAlarm& alarm = *work.alarm;
    // The matching object's texts replace the raw ID code text that TranslateWith set.
    alarm.m_TranslatedMapName = TranslationFileFormat::TrimBlanks(idCode->m_MapName);
    alarm.m_TranslatedIDCode = idCode->m_ObjectName;
    alarm.m_Customer = idCode->m_Customer;
    alarm.m_ResetIdCode = idCode->m_ResetIdCode;
    // A network client reads no information file and leaves m_ObjectInformation as it was.
    if (!State().IsNetworkClient)
        alarm.m_ObjectInformation = ObjectInformation(alarm.m_TranslationFile, alarm.m_IdCode);

    idCode->m_LastIncomingEvent = Clock::Now();
    if (idCode->m_AliveTestIntervalHasExceeded) {
        // Cleared first, so the reset event's own match raises no further reset.
        idCode->m_AliveTestIntervalHasExceeded = false;
        AppendAlarm(AliveTestResetCall(work.call, *idCode, translation, Clock::Now()));
    }
    // A positive interval restarts the alive-test deadline from this event; 0 or less leaves the
    // old expiry in place.
    if (idCode->m_AliveTestInterval > 0)
        idCode->m_NextAliveTestExpirationTime = AliveTestExpiry(idCode->m_LastIncomingEvent, idCode->m_AliveTestInterval);

    // An object in service right now has the event logged as acknowledged.
    if (IsInService(*idCode, Clock::Now()))
        alarm.m_Status = EventStatus::Acknowledged;

    // Published only after the object's times and flags above are set, so the views and clients
    // get the new state.
    RunEntryStep(alarm, [&] { PublishIDCode(*translation, *idCode); });
    // Setting matched stops the translation loop in TranslateEvent.
    work.matched = true;
}

void TranslateWith(AlarmEntryWork& work, const std::shared_ptr<cTranslate>& translation, const CallerIdentity& caller,
                   bool checkResets)
{
    cAlarm& alarm = *work.alarm;
    const AlarmEntryArguments& call = work.call;
    // Set before the scan, so even an unmatched event names the last translation tried.
    alarm.m_TranslationFile = translation->m_FileName;

    // When the field cannot be cut, the ID code from before (possibly set by an earlier
    // translation) stays, and the scan still runs with it.
    if (const std::optional<QString> idCode =
            CutCodeField(work.workingCode, translation->m_IdCode_Format_StartPos, translation->m_IdCode_Format_Length)) {
        alarm.m_IdCode = *idCode;
        alarm.m_TranslatedIDCode = *idCode;
    } else {
        LogFieldNotCut(*translation, alarm);
    }

    const IDCodeScanResult scan =
        ScanIDCodes(translation->m_IdCodes, alarm.m_IdCode, caller, checkResets, Clock::Now());
    // Both flags are ORed over every translation tried, so what one translation found survives
    // later unmatched ones.
    work.held = work.held || scan.held;
    work.resetTargetInService = work.resetTargetInService || scan.resetTargetInService;
    if (scan.matchIndex >= 0)
        ApplyMatch(work, translation, translation->m_IdCodes.At(scan.matchIndex));

    // When alwaysApplyNonTextDefaultPrio is set, an unmatched event skips the cut and keeps its
    // priority fields as they were.
    if (translation->m_Prio_Format_Length > 0 && (work.matched || !work.alwaysApplyNonTextDefaultPrio)) {
        if (const std::optional<QString> prio = CutCodeField(work.workingCode, translation->m_Prio_Format_StartPos,
                                                             translation->m_Prio_Format_Length)) {
            alarm.m_Prio = *prio;
            alarm.m_TranslatedPrio = *prio;
        } else {
            LogFieldNotCut(*translation, alarm);
        }
    }

    const qint16 slot = call.TranslationNumberToUse;
    // Received SIA and Contact ID events take their type data from data codes, so ApplyTypeCode is
    // skipped; an own event goes the type-code way.
    if (!work.IsOwnEvent() && (slot == ProtocolSlots::SIA || slot == ProtocolSlots::ContactID)) {
        RunEntryStep(alarm, [&] { AlarmEntryStages::DecodeDataCodes(work, *translation); });
        return;
    }
    // The call's code text and originator are passed alongside the working code, so an SMS whose
    // sender became the working code still finds its type code.
    const LookupRules::TypeCodeInput input{work.workingCode, call.DefaultAlarmCode, slot,
                                           call.Originator,  work.matched,          call.ForcedTypeCode};
    if (!LookupRules::ApplyTypeCode(alarm, *translation, input))
        LogFieldNotCut(*translation, alarm);
}

}  // namespace

void TranslateEvent(AlarmEntryWork& work)
{
    const AlarmEntryArguments& call = work.call;
    // Built once per event and shared by every translation's scan.
    const CallerIdentity caller{Config().MatchCLIDIfExisting, call.Originator, GetText(EntryTexts::NumberWithheld)};
    // Reset checks in the scan are on only when the reset time-out is at least one second.
    const bool checkResets = Config().UnAssociatedResetEventsTimeout >= 1;

    // A specific translation replaces the port's list and is tried alone.
    std::shared_ptr<cTranslate> translation = call.SpecificTranslationToUse
                                                  ? call.SpecificTranslationToUse
                                                  : GetNextTranslation(call.PortObject, call.TranslationNumberToUse, nullptr);
    while (translation) {
        TranslateWith(work, translation, caller, checkResets);
        if (work.matched || call.SpecificTranslationToUse)
            break;
        // Passing the current translation asks for the one after it; a null result ends the loop.
        translation = GetNextTranslation(call.PortObject, call.TranslationNumberToUse, translation.get());
    }
    // Runs even when no translation was tried, with matched still false.
    LookupRules::ApplyUnmatchedRules(*work.alarm, call.TranslationNumberToUse, work.matched, call.PortObject);
}
