/*
 * Drives a port's GSM modem through AT commands, each sent with the port's CommResponse and
 * answered by one of two expected replies while events keep running. Initialise and PollSim get
 * the timer's interval on every call and act only when their own countdown has run out. A "+CMTI:"
 * line seen by HandleModemLine sets m_NewSMSIndicated, which makes the next PollSim run at once
 * and lets it stop after enough empty locations. Messages read from the SIM become events in
 * TakeMessage and are deleted only once their records are on the disk. A caller-ID line raises one
 * event per ringing call.
 */
#include "ports/gsm/GsmModem.h"

#include "ports/MessageFormat.h"
#include "ports/port/PortHooks.h"
#include "ports/port/PortStationEvents.h"
#include "ports/port/PortTexts.h"
#include "ports/port/cPort.h"
#include "ports/decoders/GsmCallerId.h"
#include "ports/decoders/GsmMessageText.h"

#include "core/events/EventStoreSync.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/AlarmEntry.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float InitPause = 0.5f;  // seconds between initialisation commands
constexpr double SecondsPerDay = 86400.0;
// The repeated lines of one ringing call come a ring apart.
constexpr double CallerRepeatSeconds = 15.0;
const QString Cr = QStringLiteral("\r");
const QString Ok = QStringLiteral("OK");
const QString Error = QStringLiteral("ERROR");

// How long a read message waits for its event to reach the disk before it is left on the SIM.
constexpr int StoredWaitMs = 10000;

// A deleted message is gone: it leaves the SIM only once the records written for it since
// ticket `before` are on the disk. Waiting lets events run, as the modem's commands do.
bool RecordsOnDisk(quint64 before)
{
    // The ticket taken now closes the range: the records written between before and after are the
    // ones this message produced.
    const quint64 after = EventStoreTicket();
    // Waits at most StoredWaitMs for the records to leave the Waiting state; a shutdown ends the
    // wait at once.
    Wait::Until([&] { return EventRecordsSince(before, after) != EventRecordsState::Waiting || State().ShuttingDown; },
                StoredWaitMs);
    // Failed and still Waiting both give false, so the message stays on the SIM and is read again.
    return EventRecordsSince(before, after) == EventRecordsState::OnDisk;
}

// A countdown of a day's seconds and more must not wrap round to a negative one.
qint32 Milliseconds(qint32 seconds)
{
    // Multiplied in 64 bits, then clamped: 3,000,000 s gives 3,000,000,000 ms, above the qint32
    // maximum of 2,147,483,647, so the countdown becomes that maximum; negative seconds give 0.
    return qint32(std::clamp<qint64>(qint64(seconds) * 1000, 0, std::numeric_limits<qint32>::max()));
}

AlarmEntryArguments ModemEventCall(const cPort& port)
{
    // Only the protocol text and the translation slot differ from the port's usual event
    // arguments, so SMS and caller events stand apart from the port's other events.
    AlarmEntryArguments call = PortEventCall(port);
    call.ProtocolType = GetText(PortTexts::GsmProtocol);
    call.TranslationNumberToUse = ProtocolSlots::SMS;
    return call;
}

}  // namespace

void GsmModem::Register()
{
    PortHooks::SetModemLineHandler(&GsmModem::HandleModemLine);
}

QString GsmModem::PinCommand(const QString& pin)
{
    // For example, the PIN 1234 gives AT+CPIN="1234" followed by a carriage return.
    return "AT+CPIN=\"" + pin + "\"" + Cr;
}

qint16 GsmModem::Command(cPort& port, const QString& sendString, const QString& rsp0, const QString& rsp1)
{
    // Only the two expected answers and the modem's command timeout are passed. The callers in
    // this file take a result of 1 as the first answer, rsp0.
    return port.CommResponse(sendString, rsp0, rsp1, QString(), QString(), port.Settings().Modem.m_CommandTimeout,
                             QString(), true);
}

void GsmModem::CheckAlive(cPort& port)
{
    // Only a plain OK counts; it refreshes the port's mark of a received telegram.
    if (Command(port, "AT" + Cr, Ok, QString()) == 1)
        port.MarkTelegramReceived();
}

void GsmModem::Initialise(cPort& port, qint32 timerInterval)
{
    const GsmModemSettings& settings = port.Settings().Modem;
    GsmModemState& modemState = port.ModemState();
    // An interval of 0 or less turns initialisation off entirely.
    if (settings.m_InitInterval <= 0)
        return;
    // With an interval of 3600 s the countdown is 3,600,000 ms, so a 1000 ms timer runs 3600 calls
    // between rounds. A countdown of 0 runs the commands on the first call.
    if (modemState.m_ModemInitCountdown > 0) {
        modemState.m_ModemInitCountdown -= timerInterval;
        return;
    }
    // The answers are not looked at: a modem that refuses one setting gets the others.
    if (!settings.m_PIN.isEmpty()) {
        Command(port, PinCommand(settings.m_PIN), Ok, Error);
        Pause(InitPause);
    }
    if (!settings.m_InitString.isEmpty()) {
        Command(port, settings.m_InitString + Cr, Ok, Error);
        Pause(InitPause);
    }
    if (!settings.m_SMSCNumber.isEmpty()) {
        Command(port, "AT+CSCA=\"" + settings.m_SMSCNumber + "\"" + Cr, Ok, Error);
        Pause(InitPause);
    }
    // Text mode is set unconditionally; the SMS parameters that follow it are sent as configured.
    Command(port, "AT+CMGF=1" + Cr, Ok, Error);
    Pause(InitPause);
    if (!settings.m_CharSet.isEmpty())
        Command(port, "AT+CSCS=\"" + settings.m_CharSet + "\"" + Cr, Ok, Error);
    // The four values are joined without any check, so an empty setting leaves an empty field in
    // the command.
    Command(port, "AT+CSMP=" + settings.m_FO + "," + settings.m_VP + "," + settings.m_PID + "," + settings.m_DCS + Cr, Ok,
            Error);
    // Set only after the whole sequence, so the next round comes one full interval after this one
    // ended.
    modemState.m_ModemInitCountdown = Milliseconds(settings.m_InitInterval);
    // Answers of the initialisation left in the buffer must not be decoded by the next poll.
    port.Input().m_AlarmBuffer.clear();
}

void GsmModem::PollSim(cPort& port, qint32 timerInterval)
{
    const GsmModemSettings& modem = port.Settings().Modem;
    GsmModemState& modemState = port.ModemState();
    PortInputState& input = port.Input();
    // Without a poll interval the SIM is read only after the modem has announced a new message.
    if (modem.m_PollInterval <= 0 && !modemState.m_NewSMSIndicated)
        return;
    // An announcement skips whatever is left of the countdown.
    if (modemState.m_SIMPollCountdown > 0 && !modemState.m_NewSMSIndicated) {
        modemState.m_SIMPollCountdown -= timerInterval;
        return;
    }
    // Reset before the loop, so a pass that ends early still waits a full interval.
    modemState.m_SIMPollCountdown = Milliseconds(modem.m_PollInterval);
    input.m_CaptureReceivedText = true;
    // A pass that fails half-way must not leave every later reception captured.
    struct CaptureEnd {
        PortInputState& input;
        ~CaptureEnd() { input.m_CaptureReceivedText = false; }
    } captureEnd{input};
    // Taken and cleared before the loop: an announcement that comes while commands wait during
    // this pass sets the flag again and starts the next pass.
    const bool indicated = modemState.m_NewSMSIndicated;
    modemState.m_NewSMSIndicated = false;
    // The setting is in milliseconds and Pause takes seconds, so 250 becomes 0.25.
    const float pause = float(modem.m_PauseBetweenEachPoll) / 1000.0f;
    qint32 emptyLocations = 0;
    for (qint32 location = modem.m_MinSIMIndex; location <= modem.m_MaxSIMIndex; ++location) {
        // Cleared before each read so that only this location's answer is decoded.
        input.m_AlarmBuffer.clear();
        const QString index = QString::number(location);
        if (Command(port, "AT+CMGR=" + index + Cr, Ok + Cr, Error + Cr) == 1) {
            // Taken before decoding, so RecordsOnDisk checks exactly the records this message
            // writes.
            const quint64 before = EventStoreTicket();
            port.MarkTelegramReceived();
            // An answer without a message header counts as an empty location.
            if (TakeMessage(port)) {
                // A message whose event is not on the disk stays, to be read again.
                if (RecordsOnDisk(before))
                    Command(port, "AT+CMGD=" + index + Cr, Ok + Cr, Error);
                Pause(pause);
                emptyLocations = 0;
            } else {
                ++emptyLocations;
            }
        } else {
            ++emptyLocations;
        }
        input.m_AlarmBuffer.clear();
        Pause(pause);
        // Only announced passes stop early, after m_EmptyLocationsToPoll empty locations in a row.
        // With 3, after a message at location 4, empty locations 5, 6 and 7 end the pass at 7.
        // Timed polls read the whole range.
        if (indicated && emptyLocations >= modem.m_EmptyLocationsToPoll)
            break;
    }
}

bool GsmModem::TakeMessage(cPort& port)
{
    const PortDecoderSettings& decoder = port.Settings().Decoder;
    PortInputState& input = port.Input();
    GsmMessageText::Options options;
    options.crLfReplaceCharacter = decoder.m_SMSCrLfReplaceCharacter;
    options.adjustTabAndSpace = decoder.m_AdjustTabAndSpace;
    options.parseNumericIdCodeFieldUsingSpace = decoder.m_ParseNumericIDCodeFieldUsingSpace;
    options.ia5ToIsoLatin1 = decoder.m_IA5toISOLatin1;
    options.dos8BitAsciiToIsoLatin1 = decoder.m_DOS8bitASCIItoISOLatin1;
    const GsmMessageText::Message message = GsmMessageText::Take(input.m_AlarmBuffer, options);
    // Only a message that yields an event raises an alarm. A location whose header came is still
    // deleted when no event results.
    if (message.IsEvent()) {
        AlarmEntryArguments call = ModemEventCall(port);
        call.DefaultAlarmCode = message.code;
        call.ExtraText = message.extraText;
        call.Originator = message.sender;
        AppendAlarm(call);
    }
    // The header test looks at the buffer as Take leaves it.
    return input.m_AlarmBuffer.contains("+CMGR:");
}

void GsmModem::HandleModemLine(cPort& port, const QByteArray& line)
{
    GsmModemState& modemState = port.ModemState();
    // The handler serves every line-mode port, so the lines of other message formats are ignored.
    if (port.Settings().Channel.m_MessageFormat != MessageFormat::Gsm)
        return;
    // Nothing is read here; the flag makes the next PollSim read the SIM.
    if (line.startsWith("+CMTI:")) {
        modemState.m_NewSMSIndicated = true;
        return;
    }
    const QString text = Ansi::Decode(line);
    if (!GsmCallerId::IsCallerLine(text))
        return;
    const QString number = GsmCallerId::Number(text, port.Settings().Modem.m_DefaultCountryCode);
    const DateValue now = Clock::Now();
    // Serials count days, so the difference is turned into whole seconds. 0.0002 days is 17.28 s,
    // rounded to 17, which is more than 15, so a new event is raised.
    const double sinceLast = std::round((now.Serial() - modemState.m_LastCallerTime.Serial()) * SecondsPerDay);
    // A new number always raises an event. The same number raises one again only after more than
    // CallerRepeatSeconds have passed since its last line.
    if (number != modemState.m_LastCallerNumber || sinceLast > CallerRepeatSeconds) {
        RaiseCallerEvent(port, number);
        modemState.m_LastCallerNumber = number;
    }
    // Updated on every caller line, including dropped repeats, so lines that keep coming within 15
    // s of each other stay one event.
    modemState.m_LastCallerTime = now;
}

void GsmModem::RaiseCallerEvent(cPort& port, const QString& number)
{
    // The number serves as alarm code, originator and object ID.
    AlarmEntryArguments call = ModemEventCall(port);
    call.DefaultAlarmCode = number;
    call.Originator = number;
    call.ObjectID = number;
    AppendAlarm(call);
}
