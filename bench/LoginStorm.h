#pragma once

// A storm of wrong-password LOGIN frames against the real station as server, while a KDM600
// receiver port gets a telegram every 50 ms. Each frame is sent as soon as the server answered
// the one before (or closed the connection, which is then made again). Then the right password
// is tried until the server takes it. Figures: the receiver's ACK delays, the password checks
// the server made (its accepted and refused login lines, per second of its log), and how long
// the right login took after the storm.
#include "LinkLoad.h"
#include "StationLoad.h"

#include "core/settings/PasswordHash.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"

#include <QMap>

#include <algorithm>
#include <memory>

namespace LoginStorm {

struct Options {
    QString program;
    int frames = 30;
    // The storm comes from this many loopback addresses (127.0.0.1 on), each with its share.
    int addresses = 1;
    double telegramsPerSecond = 20;
    // Of the stored hash, so a check costs what a real one does.
    int hashIterations = 100000;
    int loginTimeoutMs = 90000;
    // How long the station may take to start listening (a loaded machine, sanitizers).
    int startTimeoutMs = 120000;
    bool keepFolder = false;
};

struct Result {
    QString failure;
    int stormAnswers = 0;
    int stormRefusals = 0;
    int stormConnections = 0;
    double stormSeconds = 0;
    qint64 telegramsSent = 0;
    qint64 acknowledged = 0;
    qint64 lost = 0;
    std::vector<qint64> ackDelaysNs;
    bool loggedIn = false;
    double loginSeconds = 0;
    int checks = 0;
    int mostChecksInOneSecond = 0;
};

const QString User = QStringLiteral("alice");
const QString Password = QStringLiteral("right one");

// One connection to the link that sends LOGIN frames one after another, each when the answer
// to the one before came; a closed connection is made again.
class LoginSender {
public:
    LoginSender(quint16 port, QString password, QHostAddress from = QHostAddress::LocalHost)
        : m_port(port), m_password(std::move(password)), m_from(std::move(from))
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, [this] {
            ++connections;
            SendNext();
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { OnAnswers(); });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, [this] { m_waiting = false; });
    }
    // Sends until `frames` were answered; 0 sends one and stops at its answer.
    void Start(int frames)
    {
        m_frames = std::max(frames, 1);
        Pace();
    }
    // Called often: connects again where the server closed the connection.
    void Pace()
    {
        if (Done())
            return;
        if (m_socket.state() == QAbstractSocket::UnconnectedState) {
            m_buffer.Clear();
            m_socket.bind(m_from);
            m_socket.connectToHost(QHostAddress::LocalHost, m_port);
        } else if (m_socket.state() == QAbstractSocket::ConnectedState && !m_waiting) {
            SendNext();
        }
    }
    bool Done() const { return answers >= m_frames || accepted; }
    // Frees the server's slot for the next client.
    void Close() { m_socket.abort(); }

    int answers = 0;
    int refusals = 0;
    int connections = 0;
    bool accepted = false;

private:
    void SendNext()
    {
        if (Done() || m_waiting)
            return;
        m_waiting = true;
        m_socket.write(StationLinkFrame::Build(CodeOf(StationLinkCommand::LOGIN),
                                               PackShortString(User) + PackShortString(m_password)));
    }
    void OnAnswers()
    {
        m_buffer.Append(m_socket.readAll());
        StationLinkFrame frame;
        while (m_buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame) {
            if (frame.Code == CodeOf(StationLinkCommand::LOGIN))
                accepted = true;
            else if (frame.Code == CodeOf(StationLinkCommand::LOGOUT))
                ++refusals;
            else
                continue;
            ++answers;
            m_waiting = false;
        }
        SendNext();
    }

    QTcpSocket m_socket;
    quint16 m_port;
    QString m_password;
    QHostAddress m_from;
    LinkReceiveBuffer m_buffer;
    int m_frames = 1;
    bool m_waiting = false;
};

// The server's password checks: its accepted and refused login lines, counted per second.
inline void CountChecks(const QString& folder, const QString& program, Result& result)
{
    const QString accepted = StationLoad::ProgramText(program, 1091);
    const QString refused = StationLoad::ProgramText(program, 1090);
    QMap<QString, int> perSecond;
    const QDir logs(folder + "/LogFiles");
    for (const QString& name : logs.entryList({"*.LOG"}, QDir::Files)) {
        QStringList lines;
        AnsiTextFile::ReadLines(logs.filePath(name), lines);
        for (const QString& line : lines) {
            const QString text = line.section(u';', 3);
            if (text.contains(u' ' + accepted + u' ') || text.contains(u' ' + refused + u' '))
                ++perSecond[line.section(u';', 1, 2)];
        }
    }
    for (const int count : perSecond) {
        result.checks += count;
        result.mostChecksInOneSecond = std::max(result.mostChecksInOneSecond, count);
    }
}

inline Result Run(const Options& options)
{
    Result result;
    StationLoad::Station station(options.program);
    if (options.keepFolder)
        station.Keep();
    std::list<HeldTcpPort> held;
    const quint16 linkPort = held.emplace_back().Number();
    const QList<quint16> ports = StationLoad::WriteStation(
        station.Folder(), 1, held, "[NetWork]\r\nClientAddresses=*\r\nNetworkPort=" + QByteArray::number(linkPort) + "\r\n");
    const QString hash = PasswordHash::Make(Password, QByteArray(16, 'q'), options.hashIterations);
    StationLoad::Write(station.Folder() + "/Settings/Users.INI",
                       "[Users]\r\n" + User.toLatin1() + "=Alice,ALI," + hash.toLatin1() + ",1\r\n");
    if (!station.Start(true)) {
        result.failure = "the station did not start";
        return result;
    }
    const std::vector<QByteArray> telegrams = StationLoad::Telegrams(true);
    StationLoad::Stream receiver(ports[0], 1, telegrams, 0);
    if (!receiver.Connect(options.startTimeoutMs)) {
        result.failure = "the receiver port did not accept a connection";
        return result;
    }
    QTcpSocket probe;
    if (!StationLoad::ConnectWhenListening(probe, linkPort, options.startTimeoutMs)) {
        result.failure = "the station link did not listen";
        return result;
    }
    probe.abort();

    QElapsedTimer clock;
    clock.start();
    receiver.Start(clock, options.telegramsPerSecond);
    // Some telegrams before the storm, so the delays include the quiet state.
    StationLoad::WaitUntil([&] { return clock.elapsed() >= 500; }, 1000);

    std::vector<std::unique_ptr<LoginSender>> storm;
    const int addresses = std::clamp(options.addresses, 1, 200);
    for (int address = 0; address < addresses; ++address)
        storm.push_back(std::make_unique<LoginSender>(linkPort, QStringLiteral("wrong"),
                                                      QHostAddress(QHostAddress(QHostAddress::LocalHost).toIPv4Address() + quint32(address))));
    const auto stormDone = [&] {
        return std::all_of(storm.begin(), storm.end(), [](const auto& sender) { return sender->Done(); });
    };
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        for (auto& sender : storm)
            sender->Pace();
    });
    pace.start(1);
    const qint64 stormStart = clock.nsecsElapsed();
    for (int address = 0; address < addresses; ++address)
        storm[size_t(address)]->Start(options.frames / addresses + (address < options.frames % addresses ? 1 : 0));
    const bool stormEnded = StationLoad::WaitUntil(stormDone, 120000);
    pace.stop();
    result.stormSeconds = double(clock.nsecsElapsed() - stormStart) / 1e9;
    for (const auto& sender : storm) {
        sender->Close();
        result.stormAnswers += sender->answers;
        result.stormRefusals += sender->refusals;
        result.stormConnections += sender->connections;
    }
    if (!stormEnded)
        result.failure = QStringLiteral("the storm got %1 answers of %2").arg(result.stormAnswers).arg(options.frames);

    // The right password, until the address's wait is over; a refusal is tried again shortly.
    const qint64 loginStart = clock.nsecsElapsed();
    LoginSender login(linkPort, Password);
    QTimer retry;
    QObject::connect(&retry, &QTimer::timeout, [&] {
        if (login.accepted)
            return;
        if (login.Done())
            login.Start(login.answers + 1);
        else
            login.Pace();
    });
    login.Start(1);
    retry.start(250);
    result.loggedIn = StationLoad::WaitUntil([&] { return login.accepted; }, options.loginTimeoutMs);
    retry.stop();
    result.loginSeconds = double(clock.nsecsElapsed() - loginStart) / 1e9;
    if (!result.loggedIn && result.failure.isEmpty())
        result.failure = "the right password was not taken";

    receiver.Stop();
    if (!StationLoad::WaitUntil([&] { return receiver.Idle(); }, 20000) && result.failure.isEmpty())
        result.failure = "telegrams stayed unanswered";
    result.telegramsSent = receiver.acknowledged + receiver.refused + receiver.lost;
    result.acknowledged = receiver.acknowledged;
    result.lost = receiver.lost + receiver.refused;
    result.ackDelaysNs = receiver.latenciesNs;
    std::sort(result.ackDelaysNs.begin(), result.ackDelaysNs.end());
    CountChecks(station.Folder(), options.program, result);
    return result;
}

inline QString Report(const Result& result)
{
    const auto& delays = result.ackDelaysNs;
    return QStringLiteral("storm: %1 answers (%2 refusals) over %3 connections in %4 s\n"
                          "receiver: %5 telegrams, %6 acknowledged, %7 lost or refused\n"
                          "ACK delay: median %8 ms, p99 %9 ms, max %10 ms\n"
                          "password checks: %11, at most %12 in one second\n"
                          "right login: %13 after %14 s%15\n")
        .arg(result.stormAnswers)
        .arg(result.stormRefusals)
        .arg(result.stormConnections)
        .arg(result.stormSeconds, 0, 'f', 2)
        .arg(result.telegramsSent)
        .arg(result.acknowledged)
        .arg(result.lost)
        .arg(StationLoad::Millis(delays, 0.5), 0, 'f', 1)
        .arg(StationLoad::Millis(delays, 0.99), 0, 'f', 1)
        .arg(delays.empty() ? 0.0 : double(delays.back()) / 1e6, 0, 'f', 1)
        .arg(result.checks)
        .arg(result.mostChecksInOneSecond)
        .arg(result.loggedIn ? "accepted" : "NOT accepted")
        .arg(result.loginSeconds, 0, 'f', 2)
        .arg(result.failure.isEmpty() ? QString() : "\nFAILED: " + result.failure);
}

}  // namespace LoginStorm
