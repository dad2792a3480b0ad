// The real program with the message queue on and several receiver ports, each fed by a caller
// that sends its next telegram once the last is answered, killed or stopped while they send:
// every telegram answered has its message in the queue folder, and no message is there twice.
#include "StationFixture.h"

#include "core/forwarding/ForwardingTexts.h"
#include "platform/MessageQueue.h"
#include "platform/Wait.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString Queue = QStringLiteral("PRIVATE=alarms");
constexpr int Callers = 4;
// Answers each caller has before the end comes.
constexpr int AnsweredBeforeTheEnd = 150;

// Sends its next telegram once the last is answered; every telegram has an alarm code of its
// own (an ID code per caller and telegram), which its message's label holds.
class PacedCaller {
public:
    explicit PacedCaller(int number) : m_number(number)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { Read(); });
    }

    void SendNext()
    {
        m_inFlight = QByteArray::number(1000 * m_number + m_sent++) + "0412";
        socket.write(Kdm600Telegram(m_inFlight));
    }

    QTcpSocket socket;
    QStringList answered;
    int refused = 0;
    bool sending = true;

private:
    void Read()
    {
        for (const char byte : socket.readAll()) {
            if (m_inFlight.isEmpty())
                continue;
            if (byte == '\x06')
                answered << QString::fromLatin1(std::exchange(m_inFlight, {}));
            else
                ++refused;
            if (sending && m_inFlight.isEmpty())
                SendNext();
        }
    }

    int m_number;
    int m_sent = 0;
    QByteArray m_inFlight;
};

class MessageQueueProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        station.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\nMSMQFormatName=" + Queue.toLatin1() +
                                                  "\r\nMSMQLabel=[AlarmCodeToStore]\r\n[Corvane]\r\nPort=-1\r\n");
        ports.append(station.portNumber);
        for (int port = 2; port <= Callers; ++port) {
            ports.append(held.emplace_back().Number());
            station.Write(QStringLiteral("Settings/PortKdm%1.ini").arg(port),
                          "[General]\r\nPortType=TCPS\r\nPortDescription=KDM receiver " + QByteArray::number(port) +
                              "\r\nMessageFormat=0\r\nBindSocketToAddress=127.0.0.1\r\nPortNumber=" +
                              QByteArray::number(ports.last()) + "\r\n[Translate]\r\nRobofon=Kdm\r\n");
        }
    }

    // Streams from every caller until each has its answers, then ends the program with signal
    // while they go on; the answers that came before the end are taken too.
    void StreamAndEnd(int signal)
    {
        StationProcess quelvar;
        quelvar.Start(StationFixture::Program(), {station.PathArgument()});
        ASSERT_TRUE(quelvar.process.waitForStarted(10000));
        for (int caller = 1; caller <= Callers; ++caller) {
            callers.push_back(std::make_unique<PacedCaller>(caller));
            ASSERT_TRUE(ConnectWhenListening(callers.back()->socket, ports[caller - 1], 20000)) << caller;
        }
        for (const auto& caller : callers)
            caller->SendNext();
        ASSERT_TRUE(Wait::Until([&] {
            return std::all_of(callers.begin(), callers.end(),
                               [](const auto& caller) { return caller->answered.size() >= AnsweredBeforeTheEnd; });
        }, 120000, 1)) << station.SysLog().toStdString();
        ::kill(pid_t(quelvar.process.processId()), signal);
        for (const auto& caller : callers)
            caller->sending = false;
        ASSERT_TRUE(quelvar.process.waitForFinished(30000));
        ASSERT_TRUE(Wait::Until([&] {
            return std::all_of(callers.begin(), callers.end(), [](const auto& caller) {
                return caller->socket.state() == QAbstractSocket::UnconnectedState;
            });
        }, 10000));
    }

    // Each caller's answered telegram without its message, and the messages there more than once.
    void ExpectAMessageForEveryAnswer() const
    {
        QSet<QString> inQueue;
        QStringList twice;
        for (const QString& file : MessageQueue::MessageFiles(station.Path() + "MessageQueues", Queue)) {
            const auto message = MessageQueue::Decode(station.Read(file.mid(station.Path().size())));
            ASSERT_TRUE(message) << file.toStdString();
            if (inQueue.contains(message->Label))
                twice << message->Label;
            inQueue.insert(message->Label);
        }
        qsizetype answered = 0;
        QStringList missing;
        for (const auto& caller : callers) {
            EXPECT_EQ(caller->refused, 0);
            answered += caller->answered.size();
            for (const QString& code : caller->answered) {
                if (!inQueue.contains(code))
                    missing << code;
            }
        }
        EXPECT_GE(answered, Callers * AnsweredBeforeTheEnd);
        EXPECT_EQ(missing, QStringList()) << missing.size() << " of " << answered << " answered";
        EXPECT_EQ(twice, QStringList());
    }

    StationFixture station;
    std::list<HeldTcpPort> held;
    QList<quint16> ports;
    std::vector<std::unique_ptr<PacedCaller>> callers;
};

TEST_F(MessageQueueProcess, KilledWhileCallersSendEveryAnsweredTelegramHasItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(StreamAndEnd(SIGKILL));
    ExpectAMessageForEveryAnswer();
}

TEST_F(MessageQueueProcess, StoppedWhileCallersSendEveryAnsweredTelegramHasItsMessage)
{
    ASSERT_NO_FATAL_FAILURE(StreamAndEnd(SIGTERM));
    ExpectAMessageForEveryAnswer();
    ASSERT_TRUE(station.LoadTexts());
    EXPECT_FALSE(station.SysLog().contains(GetText(ForwardingTexts::MessageQueueMessagesLeft)))
        << station.SysLog().toStdString();
}

}  // namespace
