/*
 * Runs each new event through the dispatch in a fixed order. It marks repeats, settles the final
 * status, writes the system log and forwards the event over the three forwarding links. It then
 * adds the speech notice, stores the event and writes the log files. The tab switch follows, then
 * the operator alert for open events, and last the alarm page print. EventTexts caches the event's
 * formatted texts and is told to Forget after each step that may change the event.
 */
#include "core/dispatch/NewAlarmDispatch.h"

#include "core/events/EventStatus.h"
#include "core/log/AlarmLog.h"
#include "core/templates/AlarmTemplate.h"
#include "core/settings/ConfigValues.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/dispatch/AlarmPresentation.h"
#include "core/dispatch/DispatchRules.h"
#include "core/dispatch/DispatchTexts.h"
#include "core/dispatch/LinePrinterOutput.h"
#include "core/events/EventMatchKeys.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/text/LanguageTexts.h"
#include "core/forwarding/ForwardingMessage.h"
#include "core/forwarding/MessageQueueLink.h"
#include "core/templates/EventTexts.h"
#include "core/templates/PrintAlarmPage.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/StringHelpers.h"
#include "core/log/SystemLog.h"
#include "core/forwarding/TarvikLink.h"
#include "core/log/TypeAndObjectLogs.h"
#include "core/events/cAlarm.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {


// Only the first open stored event that the new one repeats is rewritten and refreshed.
void MarkRepeat(cAlarm& alarm)
{
    // An event already marked as a repeat is not searched again.
    if (alarm.m_Repeated)
        return;
    // FirstOpen narrows the candidates by the RepeatOf match key, and IsRepeatOf confirms each
    // one.
    const std::shared_ptr<const cAlarm> stored = EventStore().Alarms.FirstOpen(
        EventMatchKeys::RepeatOf(alarm),
        [&](const cAlarm& candidate) { return DispatchRules::IsRepeatOf(alarm, candidate); });
    if (!stored)
        return;
    alarm.m_Repeated = true;
    // The new event counts as a repeat either way. RepeatSeen, given the auto-acknowledge seconds,
    // decides whether it is acknowledged at once.
    if (StoredEvents().RepeatSeen(stored, alarm, Config().AutoAckRepeatedEvents))
        alarm.m_Status = EventStatus::Acknowledged;
}

void ForwardToCorvane(cAlarm& alarm)
{
    const ConfigValues& config = Config();
    // Any non-zero delay-and-wait setting skips this step and leaves m_SentToCorvane as it was.
    if (config.CorvaneDelayAndWaitForAck != 0)
        return;
    // Events not to be passed on, and confirmation SMS, are marked as sent so no retry picks them
    // up.
    if (!IsStatusToBePassedToCorvane(alarm) || alarm.m_IsAConfirmationSMS) {
        alarm.m_SentToCorvane = true;
        return;
    }
    // Without a connection (no listener at port -1, or no peer) the send fails: no message is made.
    if (Corvane().IsConnected() && SendToCorvane(ForwardingMessage(config.CorvaneFormat, alarm)))
        alarm.m_SentToCorvane = true;
    // Without retries a failed send also counts as sent, so m_SentToCorvane can only stay false
    // when retries are on.
    if (!config.CorvaneRetryFailedTransmissions)
        alarm.m_SentToCorvane = true;
}

void Forward(cAlarm& alarm, EventTexts& texts)
{
    const ConfigValues& config = Config();
    ForwardToCorvane(alarm);
    if (config.TarvikReconnectInterval > 0)
        SendToTarvik(ForwardingMessage(config.TarvikFormat, alarm));
    // An empty format name turns the message queue off. Label and body both use the alarm date and
    // time formats.
    if (!config.MSMQFormatName.isEmpty())
        SendToMSMQ(config.MSMQFormatName, texts.Of(config.MSMQLabel, config.AlarmDateFormat, config.AlarmTimeFormat),
                   texts.Of(config.MSMQBody, config.AlarmDateFormat, config.AlarmTimeFormat));
}

void RequestRelay(const cAlarm& alarm)
{
    const ConfigValues& config = Config();
    // Only the request flag is set here. A RelayPort of 0 or below means no relay, and a
    // RelayPrioMin of -1 takes every priority.
    if (DispatchRules::PrioInRange(alarm.m_TranslatedPrio, config.RelayPrioMin, config.RelayPrioMax) &&
        config.RelayPort > 0)
        State().RelayRequested = true;
}

void PrintOnLinePrinter(const cAlarm& alarm, EventTexts& texts)
{
    const ConfigValues& config = Config();
    if (config.PrinterPort <= 0)
        return;
    // PrinterISO2DOS converts the line to the PC-8 code page before ANSI encoding. PrinterPort
    // counts from 1 and the printer from 0, so port 1 is printer 0 (LPT1).
    QString line = texts.Of(config.ContinousPrinterFormat, config.PrinterDateFormat, config.PrinterTimeFormat);
    if (config.PrinterISO2DOS)
        line = WinToPC8(line);
    LinePrinterOutput::Print(Ansi::Encode(line), qint16(config.PrinterPort - 1), alarm.m_AlarmCodeToStore);
}

// What an open event (statuses 0 to 3) asks of the operator.
void AlertOperator(const std::shared_ptr<const cAlarm>& alarm, EventTexts& texts)
{
    AlarmPresentation::Present(alarm);
    // Present has called the window, so the cached texts are dropped before the printer line is
    // formatted.
    texts.Forget();
    RequestRelay(*alarm);
    PrintOnLinePrinter(*alarm, texts);
}

}  // namespace

void ProcessNewAlarm(const std::shared_ptr<cAlarm>& Alarm)
{
    cAlarm& alarm = *Alarm;
    const ConfigValues& config = Config();

    // Confirmation SMS are never matched as repeats.
    if (!alarm.m_IsAConfirmationSMS)
        MarkRepeat(alarm);
    // FinalStatus keeps a status of 5 that MarkRepeat may have set, and forces 5 only by the
    // priority and translation rules.
    alarm.m_Status = DispatchRules::FinalStatus(alarm, config.SendNotTranslatedToOldAlarms);
    // Only an acknowledged event gets an acknowledged time, taken from the clock now.
    if (alarm.m_Status == EventStatus::Acknowledged)
        alarm.m_AckedTime = Clock::Now();

    // The window is called between outputs and may change the event, so texts are shared
    // only between outputs with no such call in between.
    EventTexts texts(alarm);
    WriteSysLog(texts.Of(config.AlarmFileFormat, config.AlarmDateFormat, config.AlarmTimeFormat), 5);
    Forward(alarm, texts);

    // Stored, listed and logged with the notice; the lines sent so far went without it.
    if (alarm.m_MessageIsFollowedBySpeech) {
        // A space separates the notice from an existing SIA status; an empty status gets the
        // notice alone.
        if (!alarm.m_SIAStatus.isEmpty())
            alarm.m_SIAStatus += u' ';
        alarm.m_SIAStatus += GetText(DispatchTexts::SpeechFollows);
    }

    StoredEvents().Add(Alarm, true);
    // Texts cached before the notice was added and the event was stored are dropped, so the log
    // files see the event as stored.
    texts.Forget();

    if (config.CreateLogFile)
        AppendAlarmLog(texts.Of(config.AlarmLogFileFileFormat, config.AlarmLogFileDateFormat, config.AlarmLogFileTimeFormat));
    if (config.CreateTypeLogFiles)
        TypeAndObjectLogs::WriteTypeLog(alarm);
    if (config.CreateObjectLogFiles)
        TypeAndObjectLogs::WriteObjectLog(alarm, texts);

    AlarmPresentation::SwitchToAlarmTab(alarm);
    // The tab switch clicks a row through the window, so the cached texts are dropped again before
    // the alert.
    texts.Forget();
    if (DispatchRules::IsOpenStatus(alarm.m_Status))
        AlertOperator(Alarm, texts);

    // Runs for every event, open or acknowledged; any choice about printing is left to
    // PrintAlarmPage.
    PrintAlarmPage(alarm, texts);
}
