/*
 * Polls the virtual receivers of one HTTP port through a request machine that moves one step per
 * timer tick. CyclicHTTPCleanup checks the port's kind, starts a cycle once the pause has run out
 * and picks the receiver of the current settings line. It then steps PollVirtualReceivers through
 * Idle, possibly Cancelling, Requesting, Waiting and Answered; the step after Answered returns to
 * Idle and hands the reply to TakeResult. A reply's events become alarms, and its event number
 * waits in m_TakenEvent until SettleTakenEvent learns whether their records reached the disk. The
 * cycle moves to the next line only after a return to Idle.
 */
#include "ports/virtual/VirtualReceiverPoller.h"

#include "ports/MessageFormat.h"
#include "ports/port/PortChannels.h"
#include "ports/port/PortTables.h"
#include "ports/port/PortTexts.h"
#include "ports/virtual/VirtualReceiverText.h"
#include "ports/virtual/cMD5.h"
#include "ports/port/cPort.h"

#include "core/events/EventStoreSync.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/log/DebugViewModel.h"
#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/text/LanguageTexts.h"
#include "core/events/ProtocolSlots.h"
#include "intake/entry/AlarmEntry.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"
#include "platform/Inet.h"
#include "platform/ValueConversion.h"

namespace {

constexpr qint32 VirtualReceiverProtocol = 2226;

qint16& InetState(const cPort& port)
{
    // The status slot of the port's channel: a request clears it to 0, and RequestOver reads
    // completion or error from it.
    return Channels().InetStates[size_t(port.m_CommObjectIndex)];
}

// "Receiver port '<description>' <what> (CSID=<csid>) '<receiver description>'".
QString ReceiverLine(const cPort& port, const QString& what, const cVirtualReceiver& receiver)
{
    return GetText(PortTexts::ReceiverPort) + " '" + port.m_PortDescription + "' " + what + " (CSID=" + receiver.m_CSID +
           ") '" + receiver.m_Description + "'";
}

}  // namespace

void VirtualReceiverPoller::CyclicHTTPCleanup(cPort& port, qint32 TimerInterval)
{
    const PortChannelSettings& channel = port.Settings().Channel;
    // Ports of any other format or type, and ports whose HTTP side is not initialized, are left
    // untouched.
    if (!port.Supervision().m_HTTPIsAlreadyInitialized || channel.m_MessageFormat != MessageFormat::VirtualReceiver ||
        channel.m_PortType != PortTables::PortType::Http)
        return;
    Inet* element = Channels().Inet.At(port.m_CommObjectIndex);
    if (!element)
        return;
    // Settled on every tick, even between cycles, so a reply's event number is applied as soon as
    // the event store decides; the result is ignored here.
    SettleTakenEvent();

    if (m_VirtualReceiverLine.isEmpty() && m_HTTPState == Idle) {
        // Blocks only the start of a new cycle; a cycle already running goes on.
        if (channel.m_ClosePortIfCorvaneIsLost && !Corvane().IsConnected())
            return;
        // The pause counts down only after the last line is done and the machine is idle, so it
        // runs from a cycle's end. With HTTPGetInterval 10 and 50 ms ticks, 200 ticks pass before
        // the next cycle. An empty section ends each cycle at once and only repeats the pause.
        if (m_HTTPGetCountdown > 0) {
            m_HTTPGetCountdown -= TimerInterval;
            return;
        }
        StartCycle(port, *element);
    }
    if (m_VirtualReceiverLine.isEmpty())
        return;
    if (m_HTTPState == Idle)
        PickReceiver();

    PollVirtualReceivers(port, *element, TimerInterval);
    if (m_HTTPState != Idle)
        return;

    // A receiver that keeps returning events is asked again at once, up to HTTPPolls times.
    ++m_CurrentVirtualReceiver->m_NumberOfPolls;
    // With HTTPPolls 3, a receiver that returns events every time is asked three times (counts 1,
    // 2, 3) before the next line; with HTTPPolls 1 or less it is asked once.
    if (!(m_CurrentVirtualReceiver->m_HasReturnedAnEvent &&
          m_CurrentVirtualReceiver->m_NumberOfPolls < port.Settings().Http.m_HTTPPolls)) {
        ++m_VirtualReceiverLineIndex;
        // Past the last line, value() gives an empty string, which ends the cycle.
        m_VirtualReceiverLine = m_VirtualReceiverLines.value(m_VirtualReceiverLineIndex);
    }
}

void VirtualReceiverPoller::StartCycle(cPort& port, Inet& element)
{
    const bool https = port.Settings().Channel.m_PortSetting.startsWith(QStringLiteral("HTTPS://"), Qt::CaseInsensitive);
    element.SetProtocol(https ? Inet::icHTTPS : Inet::icHTTP);
    // The section is read again each cycle, so edited lines take effect at the next cycle; lines
    // beyond SectionRoom are dropped.
    m_VirtualReceiverLines = VirtualReceiverText::LinesThatFit(
        ReadIniSectionLines(QStringLiteral("VirtualReceivers"), "Settings/" + port.m_PortName + ".ini"));
    m_VirtualReceiverLineIndex = 0;
    m_VirtualReceiverLine = m_VirtualReceiverLines.value(0);
    for (const auto& receiver : m_VirtualReceivers)
        receiver->m_NumberOfPolls = 0;
    m_HTTPGetCountdown = port.Settings().Http.m_HTTPGetInterval * 1000;
}

void VirtualReceiverPoller::PickReceiver()
{
    const cVirtualReceiver fromLine = VirtualReceiverText::ReceiverFromLine(m_VirtualReceiverLine);
    m_CurrentVirtualReceiver.reset();
    // The first receiver with the line's CSID is used, so duplicate CSID lines share one receiver
    // and its event number. A new CSID starts at event 0 and stays in the list even after its line
    // is removed.
    for (const auto& receiver : m_VirtualReceivers) {
        if (receiver->m_CSID == fromLine.m_CSID) {
            m_CurrentVirtualReceiver = receiver;
            break;
        }
    }
    if (!m_CurrentVirtualReceiver) {
        m_CurrentVirtualReceiver = std::make_shared<cVirtualReceiver>(fromLine);
        m_VirtualReceivers.append(m_CurrentVirtualReceiver);
    }
    // A changed password or description counts from the next cycle; the event number stays.
    m_CurrentVirtualReceiver->m_Password = fromLine.m_Password;
    m_CurrentVirtualReceiver->m_Description = fromLine.m_Description;
    // Only the reply to this request decides whether the receiver is asked again.
    m_CurrentVirtualReceiver->m_HasReturnedAnEvent = false;
}

void VirtualReceiverPoller::PollVirtualReceivers(cPort& port, Inet& element, qint32 TimerInterval)
{
    const PortChannelSettings& channel = port.Settings().Channel;
    const HttpSettings& http = port.Settings().Http;
    HttpPortState& httpState = port.HttpState();
    switch (m_HTTPState) {
    case Idle:
        // A request still running from before is cancelled first, and Cancelling waits for it to
        // end.
        if (element.StillExecuting()) {
            m_HTTPRequestCountdown = http.m_HTTPTimeout;
            element.Cancel();
            m_HTTPState = Cancelling;
        } else {
            m_HTTPState = Requesting;
        }
        break;
    case Cancelling:
        if (RequestOver(port, element, TimerInterval))
            m_HTTPState = Requesting;
        break;
    case Requesting: {
        // Stays in Requesting and retries on each tick while the last reply's events wait for the
        // disk, so the next request carries the number those events settled.
        if (!SettleTakenEvent())
            break;
        if (!httpState.m_MD5)
            httpState.m_MD5 = std::make_shared<cMD5>();
        const QString address =
            VirtualReceiverText::RequestAddress(channel.m_PortSetting, *m_CurrentVirtualReceiver, *httpState.m_MD5);
        if (DebugViewActive())
            AddDebugLine(
                VirtualReceiverText::RequestAddress(channel.m_PortSetting, *m_CurrentVirtualReceiver, *httpState.m_MD5, true),
                2, port.m_PortDescription);
        // Cleared before Execute so RequestOver cannot mistake the previous request's completion
        // or error for this one's.
        InetState(port) = 0;
        element.SetResponseLimit(VirtualReceiverText::ReplyRoom);
        element.Execute(address, QStringLiteral("GET"));
        // HTTPTimeout is in seconds: 30 gives 30000 ms, or 600 ticks of 50 ms.
        m_HTTPRequestCountdown = http.m_HTTPTimeout * 1000;
        m_HTTPState = Waiting;
        break;
    }
    case Waiting:
        if (RequestOver(port, element, TimerInterval))
            m_HTTPState = Answered;
        break;
    // Answered, and any unknown state, ends in Idle with the reply taken.
    default:
        m_HTTPState = Idle;
        TakeResult(port, element);
        break;
    }
}

bool VirtualReceiverPoller::RequestOver(const cPort& port, const Inet& element, qint32 TimerInterval)
{
    const qint16 state = InetState(port);
    // A timeout also counts as over; TakeResult then finds the status not completed and logs the
    // silence.
    if (!element.StillExecuting() && (state == Inet::icError || state == Inet::icResponseCompleted))
        return true;
    m_HTTPRequestCountdown -= TimerInterval;
    return m_HTTPRequestCountdown < 1;
}

void VirtualReceiverPoller::TakeResult(cPort& port, Inet& element)
{
    const cVirtualReceiver& receiver = *m_CurrentVirtualReceiver;
    // Error, timeout and cancelled requests log at level 3 and return before MarkTelegramReceived.
    // The receiver keeps its event number, and because it returned no event its line is left.
    if (InetState(port) != Inet::icResponseCompleted) {
        const QString timeout = QString::number(port.Settings().Http.m_HTTPTimeout);
        WriteSysLog(ReceiverLine(port, GetText(PortTexts::NoTelegramFor) + " " + timeout + " " + GetText(PortTexts::Seconds),
                                 receiver),
                    3);
        return;
    }
    const QByteArray bytes = element.GetChunk(VirtualReceiverText::ReplyRoom);
    const QString reply = Ansi::Decode(bytes);
    if (DebugViewActive())
        AddDebugLine(bytes, 1, port.m_PortDescription);
    // On a port selected for debug the reply is only shown: no alarms, no event number and no sign
    // of life.
    if (port.IsPortSelectedForDebug())
        return;

    switch (VirtualReceiverText::KindOf(reply)) {
    case VirtualReceiverText::ReplyKind::QueueEmpty:
        WriteSysLog(ReceiverLine(port, GetText(PortTexts::EventQueueEmpty), receiver) + " -> '" +
                        VirtualReceiverText::QueueEmptyDetail(reply) + "'",
                    3);
        // This receiver's next request asks with event 0.
        m_CurrentVirtualReceiver->m_LastEvent = 0;
        break;
    case VirtualReceiverText::ReplyKind::Events: {
        // The tickets taken before and after parsing bracket the records this reply's alarms
        // wrote; settling at once may already apply the number.
        const quint64 before = EventStoreTicket();
        ParseRocip100Reply(port, reply);
        m_TakenEvent = TakenEvent{m_CurrentVirtualReceiver, VirtualReceiverText::LastEventOf(reply), before,
                                  EventStoreTicket()};
        SettleTakenEvent();
        m_CurrentVirtualReceiver->m_HasReturnedAnEvent = true;
        break;
    }
    case VirtualReceiverText::ReplyKind::Other:
        break;
    }
    // Every answer is a sign of life, so the silence watchdog reports a service that stops answering.
    port.MarkTelegramReceived();
}

// Events that did not reach the disk leave the receiver's number as it was: the service sends
// them again.
bool VirtualReceiverPoller::SettleTakenEvent()
{
    if (!m_TakenEvent)
        return true;
    const EventRecordsState state = EventRecordsSince(m_TakenEvent->before, m_TakenEvent->after);
    if (state == EventRecordsState::Waiting)
        return false;
    // Any result other than Waiting clears the pending event, whether its number was applied or
    // not.
    if (state == EventRecordsState::OnDisk)
        m_TakenEvent->receiver->m_LastEvent = m_TakenEvent->lastEvent;
    m_TakenEvent.reset();
    return true;
}

void VirtualReceiverPoller::ParseRocip100Reply(cPort& port, const QString& Reply)
{
    if (port.Settings().Channel.m_MessageFormat != MessageFormat::VirtualReceiver)
        return;
    const QString protocolName = GetText(VirtualReceiverProtocol);
    for (const VirtualReceiverText::Rocip100Event& event : VirtualReceiverText::Rocip100Events(Reply)) {
        AlarmEntryArguments call;
        call.AlarmTime = QVariant::fromValue(Clock::Now());
        call.ProtocolType = protocolName;
        call.DefaultPrio = -1;
        call.DefaultType = CInt(Val(event.EventCode));
        call.DefaultAlarmCode = event.Site;
        call.ExtraText = event.EventText;
        call.PortObject = &port;
        call.TranslationNumberToUse = ProtocolSlots::VirtualReceiver;
        call.XMLDocument = event.Element;
        AppendAlarm(call);
    }
}
