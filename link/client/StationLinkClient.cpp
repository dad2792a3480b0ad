#include "link/client/StationLinkClient.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/client/AutoLoginSecret.h"
#include "link/client/ClientCommands.h"
#include "link/client/ClientEventMirror.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEncoding.h"
#include "link/LinkSettings.h"
#include "link/LinkTrafficLog.h"
#include "link/wire/StationLinkCommand.h"
#include "platform/Wait.h"

#include <exception>

namespace {

constexpr qint32 LinkLost = 1062;
constexpr qint32 ConnectedToServer = 1076;
constexpr qint32 FrameNotRead = 5700;
constexpr qint32 FrameTooLong = 5701;
constexpr qint32 NoAnswerInTime = 5703;
constexpr qint32 ClosedByServer = 5704;
constexpr qint32 OtherFramesKeptComing = 5705;
constexpr qint32 TooMuchUnhandled = 5706;
constexpr float ConnectWaitSeconds = 30.0f;
// The countdown is lowered by the 100 ms timer; this bounds the wait should that timer not run.
constexpr int ConnectWaitLimitMs = 31000;
constexpr int TimerIntervalMs = 100;
constexpr int WaitStepMs = 10;
// Frames handled in one pass of the event loop at most this long.
constexpr qint64 CutSliceMs = 50;

// Frames that are part of the answer to the request, before the CLOSEPENDING that ends it.
bool PartOfAnswer(int request, int code)
{
    switch (static_cast<StationLinkCommand>(request)) {
    case StationLinkCommand::ALLEVENTS:
        return code == CodeOf(StationLinkCommand::INITIALEVENT);
    case StationLinkCommand::INITIALDATA:
        return code == CodeOf(StationLinkCommand::PORTTREE) || code == CodeOf(StationLinkCommand::TRANSLATION);
    default:
        return false;
    }
}

}  // namespace

StationLinkClient::StationLinkClient(QObject* parent) : QObject(parent)
{
    connect(&m_socket, &Winsock::DataArrival, this, &StationLinkClient::OnDataArrival);
    connect(&m_socket, &Winsock::CloseEvent, this, &StationLinkClient::OnClose);
    connect(&m_socket, &Winsock::Error, this, [this](int, const QString& description) { OnError(description); });
    m_socket.SetReadBufferSize(LinkReceiveBuffer::ReadAhead);
}

StationLinkClient::~StationLinkClient() = default;

bool StationLinkClient::IsConnected() const
{
    return m_socket.State() == Winsock::sckConnected;
}

bool StationLinkClient::ReconnectNetworkClient()
{
    ClientEventMirror::Clear();
    m_socket.Close();
    // What is left of the old connection's stream is no start of the new one.
    m_buffer.Clear();
    ++m_generation;
    // A request of the old connection gets no answer on the new one.
    ClientLink().WaitingForReply = false;
    ClientLink().PendingRequest = 0;
    const LinkSettings& link = LinkConfig();
    m_socket.SetRemoteHost(link.ServerAddress);
    m_socket.SetRemotePort(link.NetworkPort);
    StationState& station = State();
    station.WaitSecondsLeft = ConnectWaitSeconds;
    if (m_socket.Connect()) {
        Wait::Until(
            [&] {
                const int state = m_socket.State();
                return state == Winsock::sckConnected || state == Winsock::sckClosed || state == Winsock::sckError
                       || station.WaitSecondsLeft <= 0;
            },
            ConnectWaitLimitMs, WaitStepMs);
    }
    station.ConnectionLost = !IsConnected();
    MainWindow().UpdateWindowTitle();
    return IsConnected();
}

void StationLinkClient::LogConnected()
{
    const LinkSettings& link = LinkConfig();
    WriteSysLog(m_socket.LocalIP() + u' ' + GetText(ConnectedToServer) + u' ' + link.ServerAddress + u':'
                    + QString::number(link.NetworkPort),
                2);
}

void StationLinkClient::ReportLostLink(const QString& detail)
{
    StationState& station = State();
    if (station.ConnectionLost)
        return;
    station.ConnectionLost = true;
    WriteSysLog(GetText(LinkLost) + detail, 1);
}

void StationLinkClient::SendToServer(int code, const QByteArray& payload)
{
    if (!IsConnected()) {
        ReportLostLink();
        return;
    }
    const QByteArray frame = StationLinkFrame::Build(code, payload);
    if (frame.isEmpty())
        return;
    LogLinkTraffic(code, payload.size(), LinkTrafficLog::Sent);
    if (!m_socket.SendData(frame))
        ReportLostLink(QStringLiteral(" (") + m_socket.ErrorDescription() + u')');
    m_sinceSent.start();
}

StationLinkClient::Reply StationLinkClient::SendRequestAndWait(int code, const QByteArray& payload)
{
    ClientLinkState& client = ClientLink();
    // The answers have no request number: a second request would take the first one's answer.
    if (client.WaitingForReply)
        return Reply::Refused;
    client.WaitingForReply = true;
    client.PendingRequest = code;
    const quint64 generation = m_generation;
    SendToServer(code, payload);
    const qint32 budget = LinkConfig().NetworkTimeout + TimerIntervalMs;
    const qint64 ceiling = qint64(WaitCeilingFactor) * budget;
    client.ReplyTimeLeft = budget;
    m_sinceAnswerFrame.start();
    bool pastCeiling = false;
    while (client.ReplyTimeLeft > 0) {
        if (generation != m_generation)
            return Reply::TimedOut;
        if (!client.WaitingForReply)
            return Reply::Answered;
        // A server that keeps sending other frames never lets the passes below run it down.
        if (m_sinceAnswerFrame.hasExpired(ceiling)) {
            pastCeiling = true;
            break;
        }
        Wait::Sleep(WaitStepMs);
        Wait::PumpEvents();
        // The answer comes behind what the server sent before it: a pass that left frames
        // still to handle was spent on those, not waiting on a silent server.
        if (!m_buffer.HoldsFrame())
            client.ReplyTimeLeft -= WaitStepMs;
        // The timer that sends the keep-alive is stopped while the reconnect window resynchronises,
        // and a long answer would outlast the server's patience with a silent client.
        const qint32 keepAlive = LinkConfig().NetworkKeepAliveInterval;
        if (keepAlive > 0 && IsConnected() && (!m_sinceSent.isValid() || m_sinceSent.hasExpired(keepAlive)))
            SendToServer(CodeOf(StationLinkCommand::KEEPALIVE));
    }
    client.WaitingForReply = false;
    client.PendingRequest = 0;
    QString detail = QStringLiteral(" (%1 %2, %3 ms").arg(GetText(NoAnswerInTime), CommandWord(code));
    detail = pastCeiling ? detail.arg(ceiling) + u' ' + GetText(OtherFramesKeptComing) + u')' : detail.arg(budget) + u')';
    ReportLostLink(detail);
    return Reply::TimedOut;
}

StationLinkClient::Reply StationLinkClient::RequestInitialData()
{
    MainWindowCalls& window = MainWindow();
    const QString selected = window.SelectedTranslationNodeText();
    ClientCommands::RemoveTranslations();
    window.ClearTranslationTree();
    const Reply reply = SendRequestAndWait(CodeOf(StationLinkCommand::INITIALDATA));
    Dispatch().CurrentTranslationFile.clear();
    if (!selected.isEmpty())
        window.SelectTranslationNode(selected, false);
    return reply;
}

StationLinkClient::Reply StationLinkClient::RequestAllEvents()
{
    const Reply reply = SendRequestAndWait(CodeOf(StationLinkCommand::ALLEVENTS));
    // Its answer ends the take; without one, it ends here.
    ClientEventMirror::EndStoreTake();
    return reply;
}

void StationLinkClient::AutoLogin()
{
    const QString& user = LinkConfig().AutoLoginUserName;
    if (user.isEmpty() || LinkConfig().AutoLoginPassword.isEmpty())
        return;
    const QString password = AutoLoginSecret::Password();
    if (!password.isEmpty())
        SendToServer(CodeOf(StationLinkCommand::LOGIN), PackShortString(user) + PackShortString(password));
}

void StationLinkClient::Synchronise()
{
    // A request not answered in time has lost the link: the rest is for the next connection,
    // not the store sent again down one that is given up.
    if (RequestInitialData() == Reply::TimedOut)
        return;
    AutoLogin();
    RequestAllEvents();
}

void StationLinkClient::OnDataArrival()
{
    if (TakeWaitingBytes())
        PostCut();
}

bool StationLinkClient::TakeWaitingBytes()
{
    // What is left in the socket holds the server back, so the buffer stays within its cap.
    if (!m_buffer.WantsMore() || m_socket.BytesReceived() <= 0)
        return true;
    m_buffer.Append(m_socket.GetData());
    if (!m_buffer.Overflows())
        return true;
    DropConnection(GetText(TooMuchUnhandled) + QStringLiteral(" (%1)").arg(m_buffer.Size()));
    return false;
}

void StationLinkClient::PostCut()
{
    if (m_cutPosted)
        return;
    m_cutPosted = true;
    QMetaObject::invokeMethod(this, [this] { CutFrames(); }, Qt::QueuedConnection);
}

void StationLinkClient::DropConnection(const QString& line)
{
    WriteSysLog(line, 1);
    m_socket.Close();
    m_buffer.Clear();
    ++m_generation;
    ReportLostLink();
}

void StationLinkClient::CutFrames()
{
    m_cutPosted = false;
    const quint64 generation = m_generation;
    QElapsedTimer slice;
    slice.start();
    StationLinkFrame frame;
    while (generation == m_generation) {
        // A client far behind still reads, answers and sends its keep-alive between slices.
        if (slice.hasExpired(CutSliceMs)) {
            if (TakeWaitingBytes())
                PostCut();
            return;
        }
        const LinkReceiveBuffer::Cut cut = m_buffer.CutFrame(frame);
        if (cut == LinkReceiveBuffer::Cut::NeedMore) {
            // The socket's signal came while the buffer was full.
            if (TakeWaitingBytes() && m_buffer.HoldsFrame())
                PostCut();
            return;
        }
        if (cut == LinkReceiveBuffer::Cut::Oversized) {
            // Without a start mark the stream cannot be resynchronised.
            DropConnection(GetText(FrameTooLong) + QStringLiteral(" (%1)").arg(m_buffer.AnnouncedLength()));
            return;
        }
        LogLinkTraffic(frame.Code, frame.Payload.size(), LinkTrafficLog::Received);
        // An answer still arriving is no lost link, however long it takes in all.
        ClientLinkState& client = ClientLink();
        if (client.WaitingForReply && PartOfAnswer(client.PendingRequest, frame.Code)) {
            client.ReplyTimeLeft = LinkConfig().NetworkTimeout + TimerIntervalMs;
            m_sinceAnswerFrame.start();
        }
        HandleFrame(frame);
    }
}

void StationLinkClient::HandleFrame(const StationLinkFrame& frame)
{
    bool handled = false;
    try {
        handled = ClientCommands::Handle(frame);
    } catch (const std::exception&) {
        handled = false;
    } catch (...) {
        handled = false;
    }
    if (!handled)
        WriteSysLog(GetText(FrameNotRead) + u' ' + CommandWord(frame.Code), 3);
}

void StationLinkClient::OnClose()
{
    // What the server sent before it closed is still handled; the socket holds no more than
    // its read buffer.
    m_buffer.Append(m_socket.GetData());
    PostCut();
    WriteSysLog(GetText(LinkLost) + QStringLiteral(" (") + GetText(ClosedByServer) + u')', 1);
    m_socket.Close();
}

void StationLinkClient::OnError(const QString& description)
{
    m_socket.Close();
    State().ConnectionLost = true;
    WriteSysLog(GetText(LinkLost) + QStringLiteral(" (") + description + u')', 1);
}
