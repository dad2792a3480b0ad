/*
 * Joins the simulator's parts behind a QObject that has no window. Send picks the builder for the
 * current mode, optionally damages the result and hands it to the link. TCP arrivals go from the
 * link to the modem responder, and its answers go back through SendTcp. One draw function, seeded
 * from the clock and replaceable by tests, feeds both the fault injection and the stream code.
 * Warnings leave only through signals.
 */
#include "Simulator.h"

#include "CallerIdentity.h"
#include "SimulatorMode.h"
#include "TelegramBytes.h"

#include "platform/Clock.h"

#include <QDebug>

#include <random>

namespace {

FaultInjection::Draw ClockSeededDraw()
{
    // The shared pointer keeps the generator alive in every copy of the returned function, so all
    // copies continue one sequence.
    auto generator = std::make_shared<std::mt19937>(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    return [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
}

}  // namespace

// m_link and m_xml take the traffic log by reference, so m_traffic must stay declared before them
// in order to be built first.
Simulator::Simulator(QObject* parent)
    : QObject(parent),
      m_link(m_traffic),
      m_xml(m_traffic),
      m_draw(ClockSeededDraw()),
      m_faults([this] { return m_draw(); })
{
    connect(&m_link, &SimulatorLink::TcpDataArrived, this, &Simulator::OnTcpData);
}

Simulator::~Simulator() = default;

void Simulator::SetRandomSource(FaultInjection::Draw draw)
{
    // An empty function installs a fresh clock-seeded generator rather than leaving m_draw empty.
    m_draw = draw ? std::move(draw) : ClockSeededDraw();
}

Simulator::StartResult Simulator::Start(const CommsSettings& comms)
{
    StartResult result;
    if (comms.TcpMode()) {
        const std::optional<QString> port = m_link.Listen(comms.LocalPort);
        if (!port) {
            result.Failure = QStringLiteral("No more ports available for listen!");
            return result;
        }
        result.PortText = *port;
    } else if (const std::optional<QString> failure = m_link.OpenComPort(comms)) {
        result.Failure = *failure;
        return result;
    }
    result.Started = true;
    return result;
}

void Simulator::Stop()
{
    m_link.CloseComPort();
}

void Simulator::Send(const TelegramFields& fields)
{
    const QString dateText = TelegramBuilder::DateText(Clock::NowDateTime());
    QByteArray telegram;
    BuiltTelegram built;
    switch (m_mode) {
    case ModeKdm600: built = TelegramBuilder::Kdm600(fields, dateText); break;
    case ModeGoogolT1: built = m_builder.GoogolT1(fields, Clock::NowDateTime()); break;
    case ModeText: built.Bytes = TelegramBuilder::Text(fields); break;
    case ModeGsm: {
        // Mode 3 only stores the alarm code, with escapes expanded, and announces its slot. The
        // text goes out when the station reads the slot with AT+CMGR.
        const std::optional<int> slot = m_store.Store(TelegramBytes::ExpandByteEscapes(fields.AlarmCode));
        if (!slot) {
            emit WarningRaised(QStringLiteral("No more available SIM locations!"));
            return;
        }
        built.Bytes = TelegramBuilder::GsmAnnouncement(*slot);
        break;
    }
    case ModeRsm02: built = TelegramBuilder::Rsm02(fields, Clock::NowDateTime()); break;
    // Mode 5 uses its own XML connection instead of the link and skips fault injection.
    case ModeXml: SendXml(fields); return;
    default: return;
    }
    if (built.Refused()) {
        emit WarningRaised(built.Refusal);
        return;
    }
    telegram = built.Bytes;
    // Destroy runs before Cut, so Cut shortens bytes that are already damaged. Each step consumes
    // draws from m_draw.
    if (fields.DestroyPackets != 0)
        telegram = m_faults.Destroy(telegram);
    if (fields.CutPackets != 0)
        telegram = m_faults.Cut(telegram);
    // Damage can leave nothing, and an empty telegram is not sent.
    if (!telegram.isEmpty())
        m_link.Send(telegram);
}

void Simulator::SendXml(const TelegramFields& fields)
{
    // The stream timer may tick inside the waits; a second exchange on the same socket would
    // break the first, so it is left out.
    if (m_xmlRunning)
        return;
    // The flag and the disabled input cover exactly the span of m_xml.Send and are both restored
    // after it returns.
    m_xmlRunning = true;
    emit InputEnabledChanged(false);
    m_xml.Send(TelegramBuilder::XmlTelegram(fields.Xml), m_xmlServer, [this](const QString& text) { emit WarningRaised(text); });
    emit InputEnabledChanged(true);
    m_xmlRunning = false;
}

void Simulator::SendClip(const QString& caption)
{
    m_link.Send(CallerIdentity::ClipBytes(caption));
}

void Simulator::SendEnq()
{
    m_link.Send(QByteArray(1, '\x05'));
}

void Simulator::SendCommand1()
{
    m_link.SendTcp(TelegramBuilder::Command1Frame());
}

void Simulator::RefreshTick(int intervalMs, bool testMessageTicked)
{
    // TestByteClock decides from the interval, the tick flag and the mode whether a BEL is due
    // now.
    if (m_testByte.Tick(intervalMs, testMessageTicked, m_mode))
        m_link.Send(QByteArray(1, '\x07'));
}

QString Simulator::StreamCode()
{
    return m_stream.Code(m_draw());
}

void Simulator::OnTcpData(const QByteArray& bytes)
{
    const ModemResponder::Answer answer =
        m_modem.Receive(bytes, m_mode, m_store, CallerIdentity::Number(m_originatorText));
    if (answer.Overflowed && !m_modemOverflowLogged)
        qWarning().noquote() << "Tobrel: more than" << ModemResponder::BufferCap
                             << "bytes without CR from the station; the modem's receive buffer was emptied";
    // The flag stays set while the overflowing data still leaves bytes in the buffer, so one long
    // run without a CR is logged once. Once the buffer is empty the flag clears, and a later
    // overflow is logged again.
    m_modemOverflowLogged = answer.Overflowed || (m_modemOverflowLogged && !m_modem.Buffer().isEmpty());
    for (const QByteArray& send : answer.Sends)
        m_link.SendTcp(send);
}
