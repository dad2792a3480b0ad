/*
 * Runs a receiver port's time-driven duties through the hook Register installs, each duty reading
 * the port's settings and state and returning early when its message format, port type or interval
 * does not apply. Elapsed times are measured against Clock::Now with day-fraction dates, or
 * accumulated from the tick's interval in milliseconds for the mail timers. The duties hand their
 * work to ExportQueue, GsmModem, ConfirmationFile, MailFolder and MailFetcher and report through
 * the system log.
 */
#include "ports/PortService.h"

#include "ports/ConfirmationFile.h"
#include "ports/ExportQueue.h"
#include "ports/gsm/GsmModem.h"
#include "ports/mail/MailFetcher.h"
#include "ports/mail/MailFolder.h"
#include "ports/MessageFormat.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortStationEvents.h"
#include "ports/port/PortTables.h"
#include "ports/port/PortTexts.h"
#include "ports/port/cPort.h"

#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "platform/Clock.h"

#include <cmath>
#include <exception>

using PortTables::PortType;

namespace {

// DateValue serials count days, so a serial difference times this gives seconds.
constexpr double ServiceSecondsPerDay = 86400.0;
constexpr qint32 MailScanInterval = 1000;  // ms

// Strictly longer than the interval: a value exactly equal does not yet act. Dates hold whole
// seconds; rounding keeps the day fractions' error from making 60 s count as more than 60.
bool MoreSecondsThan(const DateValue& since, qint32 seconds)
{
    // E.g. 60 s after since, the difference times 86400 may come out as 60.0000001; rounded it is
    // 60, which is not more than 60, so nothing acts until 61.
    return std::round((Clock::Now().Serial() - since.Serial()) * ServiceSecondsPerDay) > double(seconds);
}

bool HasSilenceWatchdog(qint16 messageFormat)
{
    // Text, export, confirmation-file and mail ports are never watched for silence; every other
    // format is.
    switch (messageFormat) {
    case MessageFormat::Text:
    case MessageFormat::Kdm600Export:
    case MessageFormat::CorvaneSmsConfirmationFile:
    case MessageFormat::Mail:
        return false;
    default:
        return true;
    }
}

}  // namespace

void PortService::Register()
{
    PortHooks::SetPortService([](cPort& port, bool portIsOpen, qint32 timerInterval) {
        // A failing duty ends this run only; the next tick tries again.
        try {
            // Duties after the throwing one are skipped for this tick; an exception not derived
            // from std::exception is not caught here.
            Run(port, portIsOpen, timerInterval);
        } catch (const std::exception&) {
        }
    });
}

void PortService::Run(cPort& port, bool portIsOpen, qint32 timerInterval)
{
    PurgeStaleText(port);
    CheckModemAlive(port, portIsOpen);
    WatchSilence(port);
    SetClockWhenDue(port);
    ServiceExportQueue(port, portIsOpen);
    ServiceModem(port, portIsOpen, timerInterval);
    TakeConfirmationFile(port);
    ServiceMail(port, timerInterval);
}

void PortService::PurgeStaleText(cPort& port)
{
    const PortServiceSettings& intervals = port.Settings().Service;
    PortInputState& input = port.Input();
    if (intervals.m_AutoPurgeBufferTime <= 0)
        return;
    // Seconds since midnight: text left before midnight waits for the next reception.
    const float now = cPort::SecondsSinceMidnight();
    // A timer of 0 means nothing received yet, so nothing is purged.
    if (!(now > input.m_LastReceiveTimer && input.m_LastReceiveTimer > 0.0f))
        return;
    // The gap in seconds becomes rounded milliseconds and must exceed m_AutoPurgeBufferTime: with
    // 500, a gap of 0.5 s waits and 0.6 s purges.
    if (std::nearbyint(double(now - input.m_LastReceiveTimer) * 1000.0) <= double(intervals.m_AutoPurgeBufferTime))
        return;
    if (!input.m_AlarmBuffer.isEmpty()) {
        WriteSysLog(GetText(PortTexts::StaleTextPurged) + " '" + port.m_PortDescription + "'", 3);
        input.m_AlarmBuffer.clear();
    }
    // The timer moves to now even with an empty buffer, so the next purge needs a new full gap.
    input.m_LastReceiveTimer = now;
}

// From 10 seconds before the watchdog would act, an answering modem keeps it quiet.
void PortService::CheckModemAlive(cPort& port, bool portIsOpen)
{
    const PortServiceSettings& intervals = port.Settings().Service;
    PortServiceState& serviceState = port.ServiceState();
    // Only for an open GSM port with a test interval, and not once the silence watchdog has fired.
    if (port.Settings().Channel.m_MessageFormat != MessageFormat::Gsm || !portIsOpen ||
        serviceState.m_HaventReceivedTestTelegram || intervals.m_TestTelegramInterval <= 0)
        return;
    // With a 60 s interval the alive check runs on every tick from 51 s after the last valid
    // telegram.
    if (MoreSecondsThan(serviceState.m_LastValidTelegram, intervals.m_TestTelegramInterval - 10))
        GsmModem::CheckAlive(port);
}

void PortService::WatchSilence(cPort& port)
{
    const PortServiceSettings& intervals = port.Settings().Service;
    PortServiceState& serviceState = port.ServiceState();
    if (!HasSilenceWatchdog(port.Settings().Channel.m_MessageFormat) || serviceState.m_HaventReceivedTestTelegram ||
        intervals.m_TestTelegramInterval <= 0)
        return;
    // Needs strictly more than the interval since the last valid telegram.
    if (!MoreSecondsThan(serviceState.m_LastValidTelegram, intervals.m_TestTelegramInterval))
        return;
    // The alarm code comes from the station config and is the same for every port.
    RaisePortConditionEvent(port, Config().TestTelegramAlarmCode);
    WriteSysLog(GetText(PortTexts::ReceiverPort) + " '" + port.m_PortDescription + "' " +
                    GetText(PortTexts::NoTelegramFor) + " " + QString::number(intervals.m_TestTelegramInterval) +
                    " " + GetText(PortTexts::Seconds),
                3);
    // Set after raising, so the event and log line come once; while it stays set, this and
    // CheckModemAlive both skip.
    serviceState.m_HaventReceivedTestTelegram = true;
}

void PortService::SetClockWhenDue(cPort& port)
{
    const PortServiceSettings& intervals = port.Settings().Service;
    if (port.Settings().Channel.m_MessageFormat != MessageFormat::GoogolT1 || intervals.m_SetTimeInterval <= 0)
        return;
    // Compared with m_LastClockTelegram on every tick, so it repeats each tick until that time
    // moves forward.
    if (MoreSecondsThan(port.ServiceState().m_LastClockTelegram, intervals.m_SetTimeInterval))
        port.SetClockInGoogolT1();
}

void PortService::ServiceExportQueue(cPort& port, bool portIsOpen)
{
    const PortServiceSettings& intervals = port.Settings().Service;
    PortServiceState& serviceState = port.ServiceState();
    if (port.Settings().Channel.m_MessageFormat != MessageFormat::Kdm600Export || !portIsOpen)
        return;
    // Maps the port's KDM600 export settings one to one onto the queue's settings.
    ExportQueueSettings settings;
    settings.TestTelegramInterval = intervals.m_KDM600ExportTestTelegramInterval;
    settings.Retries = intervals.m_KDM600ExportRetries;
    settings.Timeout = intervals.m_KDM600ExportTimeout;
    // The queue and the last transmission are the port's own state, passed by reference so
    // ExportQueue advances them; a closed port's queue just waits.
    ExportQueue::Service(
        serviceState.m_26ByteTelegramsToSend, serviceState.m_LastExportTransmission, settings, Clock::Now(),
        [&port](const QByteArray& bytes) { port.SendBytes(bytes); },
        [&port](const c26ByteTelegram& telegram) {
            // Each dropped telegram gets its own line with its alarm code.
            WriteSysLog(GetText(PortTexts::ReceiverPort) + " '" + port.m_PortDescription + "' " +
                            GetText(PortTexts::ExportNotAcknowledged) + " (" + telegram.m_AlarmCode + ")",
                        3);
        });
}

void PortService::ServiceModem(cPort& port, bool portIsOpen, qint32 timerInterval)
{
    if (port.Settings().Channel.m_MessageFormat != MessageFormat::Gsm || !portIsOpen)
        return;
    // Both run on every tick of an open GSM port, initialisation first, each with the tick's
    // interval.
    GsmModem::Initialise(port, timerInterval);
    GsmModem::PollSim(port, timerInterval);
}

void PortService::TakeConfirmationFile(cPort& port)
{
    const PortChannelSettings& channel = port.Settings().Channel;
    PortServiceState& serviceState = port.ServiceState();
    PortSupervisionState& supervision = port.Supervision();
    if (channel.m_MessageFormat != MessageFormat::CorvaneSmsConfirmationFile || !supervision.m_PleaseCheckForFile)
        return;
    // The request flag is used up here, so each request gives one attempt whether or not the
    // folder can be used.
    supervision.m_PleaseCheckForFile = false;
    // Checked on every tick: one line until the folder can be used again.
    if (!ConfirmationFile::FolderUsable(channel.m_PortSetting)) {
        if (!serviceState.m_ConfirmationFolderLogged)
            WriteSysLog(GetText(PortTexts::ConfirmationFolderUnusable) + " '" + port.m_PortDescription + "': " +
                            channel.m_PortSetting,
                        1);
        serviceState.m_ConfirmationFolderLogged = true;
        return;
    }
    // Cleared on success, so a later failure writes a fresh line.
    serviceState.m_ConfirmationFolderLogged = false;
    // The shared Progress carries the file's waiting and failure state across service runs.
    ConfirmationFile::TakeIntoEvents(port, channel.m_PortSetting, serviceState.m_ConfirmationFile);
}

void PortService::ServiceMail(cPort& port, qint32 timerInterval)
{
    const PortChannelSettings& channel = port.Settings().Channel;
    const MailSettings& mail = port.Settings().Mail;
    MailPortState& mailState = port.MailState();
    // Only a mail-format port of POP3 type.
    if (channel.m_MessageFormat != MessageFormat::Mail || channel.m_PortType != PortType::Pop3)
        return;
    mailState.m_POP3FileScanTimer += timerInterval;
    // The timers add each tick's milliseconds and reset to 0, dropping the overshoot: with 300 ms
    // ticks the scan runs at 1200 ms, then every 1200 ms.
    if (mailState.m_POP3FileScanTimer >= MailScanInterval) {
        MailFolder::Scan();
        mailState.m_POP3FileScanTimer = 0;
    }
    mailState.m_POP3HelperTimer += timerInterval;
    if (mailState.m_POP3HelperTimer >= mail.m_POP3Interval) {
        // The fetcher is made on first use and reused; Start is called again each m_POP3Interval
        // with the mail user and password and the channel's port setting and number.
        if (!mailState.m_POP3Fetcher)
            mailState.m_POP3Fetcher = std::make_shared<MailFetcher>();
        mailState.m_POP3Fetcher->Start(mail.m_POP3User, mail.m_POP3Password, channel.m_PortSetting,
                                       channel.m_PortNumber);
        mailState.m_POP3HelperTimer = 0;
    }
}
