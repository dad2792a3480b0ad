/*
 * Walks every ID code of every translation on each Pass. An alive test whose expiry lies in the
 * past feeds an alive-test alarm into the alarm entry and queues an export telegram on each export
 * port. Its expiry then moves on by one interval from the pass time. Service periods step the mode
 * from 2 to 1 to 0 as their begin and end pass. Each mode change is shown in the translation view
 * and, on a server, also sent to the clients and added to the service output.
 */
#include "app/IDCodeSupervision.h"

#include "core/calls/StationLinkCalls.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/entry/AlarmEntry.h"
#include "intake/lookup/AliveTestTime.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/TranslationStateFiles.h"
#include "platform/Clock.h"
#include "ports/MessageFormat.h"
#include "ports/port/PortRegistry.h"

namespace {

bool HasExpired(const cIDCode& idCode, const DateValue& now)
{
    // An interval of 0 or less means the code is not supervised, and the expiry must lie strictly
    // before now.
    if (idCode.m_AliveTestInterval <= 0 || !(idCode.m_NextAliveTestExpirationTime < now))
        return false;
    // Behaviour 1 reports an overdue object once, not after every interval.
    return !(Config().AliveTestBehaviour == 1 && idCode.m_AliveTestIntervalHasExceeded);
}

}  // namespace

void IDCodeSupervision::Pass()
{
    // Copies and index checks: the alarm entry may reload what this walks.
    const auto translations = TranslationData().Translations;
    const DateValue now = Clock::Now();
    for (const std::shared_ptr<cTranslate>& translation : translations) {
        // Count is read on every round, so a list that shrinks during the walk ends the loop
        // instead of reading past its end.
        for (qsizetype index = 0; index < translation->m_IdCodes.Count(); ++index) {
            // The shared pointer keeps the ID code alive even if the list drops it during the
            // checks.
            const std::shared_ptr<cIDCode> idCode = translation->m_IdCodes.At(index);
            CheckAliveTest(translation, *idCode, now);
            CheckServicePeriod(*translation, *idCode, now);
        }
    }
}

bool IDCodeSupervision::CheckAliveTest(const std::shared_ptr<cTranslate>& translation, cIDCode& idCode,
                                       const DateValue& now)
{
    if (!HasExpired(idCode, now))
        return false;

    const qint16 aliveTestType = Config().AliveTestType;
    AlarmEntryArguments call;
    call.AlarmTime = QVariant::fromValue(now);
    call.ProtocolType = translation->m_FileName;
    call.DefaultPrio = -1;
    call.DefaultType = aliveTestType;
    call.DefaultAlarmCode = idCode.m_IdCode;
    call.TranslationNumberToUse = 0;
    call.SpecificTranslationToUse = translation;
    // The type is given both as the default and forced as its decimal text: an AliveTestType of 7
    // forces "7".
    call.ForcedTypeCode = QString::number(aliveTestType);
    AppendAlarm(call);

    TranslationView().ShowAliveTestExpiredIfSelected(*translation, idCode);
    QueueExportTelegrams(idCode);
    // After the entry, so they stand whatever it did to the same fields.
    idCode.m_AliveTestIntervalHasExceeded = true;
    // The next expiry counts from this pass's time, not from the missed expiry.
    idCode.m_NextAliveTestExpirationTime = AliveTestExpiry(now, idCode.m_AliveTestInterval);
    TranslationView().UpdateIDCodeItem(*translation, idCode);
    TranslationView().UpdateTranslationTreeIcons();
    return true;
}

void IDCodeSupervision::QueueExportTelegrams(const cIDCode& idCode)
{
    // ID codes without an export protocol queue nothing.
    if (idCode.m_KDM600ExportProtocol.isEmpty())
        return;
    for (const auto& port : PortData().Ports) {
        // Only ports with the export message format get a telegram, one per port for each expiry.
        if (port->Settings().Channel.m_MessageFormat != MessageFormat::Kdm600Export)
            continue;
        c26ByteTelegram telegram;
        telegram.m_AlarmCode = idCode.m_KDM600ExportAlarmCode;
        telegram.m_ProtocolType = idCode.m_KDM600ExportProtocol;
        port->ServiceState().m_26ByteTelegramsToSend.append(telegram);
    }
}

void IDCodeSupervision::CheckServicePeriod(const cTranslate& translation, cIDCode& idCode, const DateValue& now)
{
    // Modes other than 1 and 2 are left unchanged.
    switch (idCode.m_ServiceMode) {
    case 1:
        if (idCode.m_ServicePeriodEnd < now)
            PublishServiceMode(translation, idCode, 0);
        break;
    case 2:
        // A period wholly in the past passes through mode 1 to mode 0 in one pass.
        if (idCode.m_ServicePeriodBegin < now)
            PublishServiceMode(translation, idCode, 1);
        if (idCode.m_ServicePeriodEnd < now)
            PublishServiceMode(translation, idCode, 0);
        break;
    default:
        break;
    }
}

void IDCodeSupervision::PublishServiceMode(const cTranslate& translation, cIDCode& idCode, qint16 serviceMode)
{
    // Every station stores and shows the mode; only a server sends it on, adds the service output
    // and redraws the list.
    idCode.m_ServiceMode = serviceMode;
    TranslationView().UpdateIDCodeItem(translation, idCode);
    if (!State().IsNetworkServer)
        return;
    StationLink().SendServiceModeToClients(translation.m_FileName, idCode.m_IdCode, serviceMode,
                                           idCode.m_ServicePeriodBegin, idCode.m_ServicePeriodEnd);
    AppendServiceOut(&translation, &idCode);
    TranslationView().RedrawIDCodeList();
}
