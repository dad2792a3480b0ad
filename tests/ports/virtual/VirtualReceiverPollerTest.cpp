#include "ChannelStation.h"

#include "core/events/EventStore.h"
#include "core/events/EventStoreSync.h"
#include "core/events/cAlarm.h"
#include "core/log/DebugViewModel.h"
#include "ports/virtual/HttpPortService.h"
#include "ports/port/PortTexts.h"
#include "ports/virtual/VirtualReceiverPoller.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace PortTexts;

constexpr qint32 TickMs = 50;

// An HTTP/1.1 service on 127.0.0.1 that answers each GET by a script; no answer holds the
// connection open.
class HttpResponder : public QObject {
public:
    using Script = std::function<std::optional<QByteArray>(const QString& target)>;

    explicit HttpResponder(Script script) : m_script(std::move(script))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        });
    }

    QString Base() const { return "http://127.0.0.1:" + QString::number(m_server.serverPort()) + "/roc"; }
    void Stop() { m_server.close(); }

    static QByteArray Reply(const QByteArray& body, const QByteArray& status = "200 OK")
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    QStringList targets;
    QList<int> ticksAtRequest;
    int ticks = 0;
    QList<QPointer<QTcpSocket>> held;

private:
    void Read(QTcpSocket* socket)
    {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QString target = QString::fromLatin1(request.split(' ').value(1));
        request.clear();
        targets.append(target);
        ticksAtRequest.append(ticks);
        const std::optional<QByteArray> reply = m_script(target);
        if (!reply) {
            held.append(socket);
            return;
        }
        socket->write(*reply);
        socket->disconnectFromHost();
    }

    Script m_script;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

QString Pass(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

QByteArray Element(const QByteArray& code, const QByteArray& site, const QByteArray& text)
{
    return "<rocip100><EventCode>" + code + "</EventCode><site>" + site + "</site><EventText>" + text +
           "</EventText></rocip100>";
}

class VirtualReceivers : public ::testing::Test {
protected:
    void SetUp() override { RegisterVirtualReceiverPolling(); }
    void TearDown() override
    {
        HoldEventStoreSyncForTests(false);
        DebugView().Clear();
        DebugView().SetActive(false);
        DebugView().SetSources({});
    }

    std::shared_ptr<cPort> AddPort(const QString& base, const QByteArray& more = {})
    {
        // The first of two equal keys counts, so `more` overrides.
        auto port = station.AddPort("PortV", more + "PortType=HTTP\r\nPortDescription=Roc\r\nMessageFormat=10\r\nPortSetting=" +
                                                 base.toLatin1() + "\r\nHTTPGetInterval&=1\r\nHTTPTimeout=1\r\nHTTPPolls=5\r\n" +
                                                 "[VirtualReceivers]\r\nA=p1,first\r\n; off=x,y\r\nB = p2 , second\r\n");
        if (port)
            port->OpenPort(1000);
        return port;
    }

    // Ticks of the HTTP timer, each after a short turn of the event loop.
    bool TickUntil(HttpResponder& responder, const std::function<bool()>& done, int maxTicks = 400)
    {
        for (int tick = 0; tick < maxTicks; ++tick) {
            if (done())
                return true;
            ServiceVirtualReceivers(TickMs);
            ++responder.ticks;
            Wait::Until([] { return false; }, 5, 5);
        }
        return done();
    }

    // A service whose first reply to A (event 0) brings one event; every other reply none.
    static HttpResponder::Script OneEventForA()
    {
        return [](const QString& target) -> std::optional<QByteArray> {
            if (target.contains("csid=A&event=0&"))
                return HttpResponder::Reply("OK:[10]" + Element("130", "0099", "Fire"));
            return HttpResponder::Reply("OK:");
        };
    }

    // The port has polled A once and written its event while the event store's sync is held.
    std::shared_ptr<cPort> PolledWhileSyncHeld(HttpResponder& responder, const QByteArray& polls)
    {
        auto port = AddPort(responder.Base(), "HTTPPolls=" + polls + "\r\n");
        if (!port)
            return nullptr;
        HoldEventStoreSyncForTests(true);
        return TickUntil(responder, [&] { return EventStoreTicket() == 1; }) ? port : nullptr;
    }

    static bool Idle(const cPort& port)
    {
        return port.VirtualReceiverPolling() && port.VirtualReceiverPolling()->HTTPState() == VirtualReceiverPoller::Idle;
    }

    static const cVirtualReceiver& Receiver(const cPort& port, int index)
    {
        return *port.VirtualReceiverPolling()->VirtualReceivers().at(index);
    }

    static QStringList PortLogLines()
    {
        QStringList found;
        for (const QString& line : SysLogEntries())
            if (line.startsWith("3;") && line.contains("'Roc' "))
                found << line;
        return found;
    }

    ChannelStation station;
};

// A receiver that keeps returning events is asked again up to HTTPPolls times, then the next
// one; the next cycle waits "HTTPGetInterval&" seconds and asks from the last event on.
TEST_F(VirtualReceivers, CyclePollsEachReceiverInTurn)
{
    int aPolls = 0;
    HttpResponder responder([&](const QString& target) -> std::optional<QByteArray> {
        if (target.contains("csid=B"))
            return HttpResponder::Reply("OK:");
        ++aPolls;
        const QByteArray events = aPolls == 1 ? Element("130", "0099", "Fire") + "\r\n" + Element("7", "12", "Door") : "";
        return HttpResponder::Reply("OK:[" + QByteArray::number(aPolls * 10) + "]" + events);
    });
    const auto port = AddPort(responder.Base());
    ASSERT_TRUE(port);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 7; }));

    const QString a = "/roc?csid=A&event=";
    EXPECT_EQ(responder.targets.mid(0, 7),
              QStringList({a + "0&pass=" + Pass("CSIDAEvent0Passp1"), a + "10&pass=" + Pass("CSIDAEvent10Passp1"),
                           a + "20&pass=" + Pass("CSIDAEvent20Passp1"), a + "30&pass=" + Pass("CSIDAEvent30Passp1"),
                           a + "40&pass=" + Pass("CSIDAEvent40Passp1"), "/roc?csid=B&event=0&pass=" + Pass("CSIDBEvent0Passp2"),
                           a + "50&pass=" + Pass("CSIDAEvent50Passp1")}));
    // A poll takes at least four ticks; the pause between cycles is 1000 ms of ticks.
    EXPECT_GE(responder.ticksAtRequest[1] - responder.ticksAtRequest[0], 4);
    EXPECT_GE(responder.ticksAtRequest[6] - responder.ticksAtRequest[5], 1000 / TickMs);

    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    const cAlarm& fire = *EventStore().Alarms.front();
    EXPECT_EQ(fire.m_ProtocolType, T(2226));
    EXPECT_EQ(fire.m_AlarmCode, "0099");
    EXPECT_EQ(fire.m_ExtraText, "Fire");
    EXPECT_EQ(fire.m_TypeCode, "130");
    EXPECT_EQ(EventStore().Alarms.back()->m_AlarmCode, "12");
    EXPECT_EQ(Receiver(*port, 0).m_CSID, "A");
    EXPECT_EQ(Receiver(*port, 1).m_Description, "second");
    EXPECT_TRUE(PortLogLines().isEmpty());
}

// The empty-queue reply is logged and starts the account again from event 0; any other
// error text is only a sign of life (the silent port's telegrams-back line).
TEST_F(VirtualReceivers, EmptyQueueAndOtherErrors)
{
    int aPolls = 0;
    HttpResponder responder([&](const QString& target) -> std::optional<QByteArray> {
        if (target.contains("csid=B"))
            return HttpResponder::Reply("ERROR: bad pass", "500 Internal Server Error");
        return HttpResponder::Reply(++aPolls == 1 ? "OK:[7]" : "ERROR: EVENT QUEUE EMPTY\n");
    });
    const auto port = AddPort(responder.Base());
    ASSERT_TRUE(port);
    port->ServiceState().m_HaventReceivedTestTelegram = true;
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 4; }));

    EXPECT_TRUE(responder.targets[1].startsWith("/roc?csid=A&event=7&"));
    EXPECT_TRUE(responder.targets[2].startsWith("/roc?csid=B&event=0&"));
    EXPECT_TRUE(responder.targets[3].startsWith("/roc?csid=A&event=0&"));
    EXPECT_EQ(PortLogLines(), QStringList({"3;" + T(ReceiverPort) + " 'Roc' " + T(EventQueueEmpty) +
                                           " (CSID=A) 'first' -> ' EVENT QUEUE EMPTY'"}));
    EXPECT_FALSE(port->ServiceState().m_HaventReceivedTestTelegram);
    EXPECT_TRUE(SysLogEntries().contains("2;" + T(ReceiverPort) + " 'Roc' " + T(TelegramsBack)));
}

// No answer within HTTPTimeout: the failure line, the same event asked again next time; a
// request still running when the next poll starts is cancelled.
TEST_F(VirtualReceivers, SlowAndRefusedRequestsAreLoggedAndAskedAgain)
{
    HttpResponder responder([&](const QString& target) -> std::optional<QByteArray> {
        if (target.contains("csid=A"))
            return std::nullopt;
        return HttpResponder::Reply("OK:[5]");
    });
    const auto port = AddPort(responder.Base(), "HTTPPolls=1\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 2; }));
    ASSERT_EQ(responder.held.size(), 1);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.held.first().isNull() ||
                                                  responder.held.first()->state() != QAbstractSocket::ConnectedState; }));
    EXPECT_TRUE(responder.targets[1].startsWith("/roc?csid=B&event=0&"));
    const QString timedOut = "3;" + T(ReceiverPort) + " 'Roc' " + T(NoTelegramFor) + " 1 " + T(Seconds) + " (CSID=A) 'first'";
    EXPECT_EQ(PortLogLines(), QStringList({timedOut}));

    responder.Stop();
    const qsizetype lines = PortLogLines().size();
    ASSERT_TRUE(TickUntil(responder, [&] { return PortLogLines().size() >= lines + 2; }));
    QStringList refused = PortLogLines().mid(lines);
    refused.sort();
    EXPECT_EQ(refused,
              QStringList({timedOut, "3;" + T(ReceiverPort) + " 'Roc' " + T(NoTelegramFor) + " 1 " + T(Seconds) +
                                         " (CSID=B) 'second'"}));
    EXPECT_EQ(Receiver(*port, 0).m_LastEvent, 0);
    EXPECT_EQ(Receiver(*port, 1).m_LastEvent, 5);
    for (const QString& line : SysLogEntries())
        EXPECT_FALSE(line.contains("p1") || line.contains("p2")) << line.toStdString();
}

// The service forgets what the next request reports taken, so that number waits for the disk:
// while the sync of the reply's events is held no request goes out, and once they are on the
// disk the next one reports them taken.
TEST_F(VirtualReceivers, EventsAreReportedTakenOnlyOnceOnTheDisk)
{
    HttpResponder responder(OneEventForA());
    const auto port = PolledWhileSyncHeld(responder, "2");
    ASSERT_TRUE(port);
    TickUntil(responder, [] { return false; }, 20);
    EXPECT_EQ(responder.targets.size(), 1);
    EXPECT_EQ(Receiver(*port, 0).m_LastEvent, 0);

    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 2; }));
    EXPECT_TRUE(responder.targets[1].startsWith("/roc?csid=A&event=10&")) << responder.targets[1].toStdString();
    EXPECT_EQ(Receiver(*port, 0).m_LastEvent, 10);
}

// Events that did not reach the disk are not reported taken: the service sends them again.
TEST_F(VirtualReceivers, EventsNotOnTheDiskAreAskedForAgain)
{
    HttpResponder responder(OneEventForA());
    const auto port = PolledWhileSyncHeld(responder, "3");
    ASSERT_TRUE(port);
    // Its file gone, the held group cannot be synced.
    ASSERT_TRUE(QFile::remove(station.folder.File("Data/Events.DAT")));
    HoldEventStoreSyncForTests(false);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 3; }));
    EXPECT_TRUE(responder.targets[1].startsWith("/roc?csid=A&event=0&")) << responder.targets[1].toStdString();
    EXPECT_TRUE(responder.targets[2].startsWith("/roc?csid=A&event=10&")) << responder.targets[2].toStdString();
    EXPECT_EQ(EventStore().Alarms.size(), 2u);
}

// Only the first 4096 bytes are read: an element behind them is not seen, and the rest of
// the response is drained so the request still completes.
TEST_F(VirtualReceivers, ReplyLargerThanTheReadSize)
{
    const QByteArray first = "OK:[3]" + Element("1", "0001", "Early");
    const QByteArray reply = first + QByteArray(4096 - first.size() - 5, ' ') + Element("2", "0002", "Cut") +
                             QByteArray(60000, 'z') + Element("3", "0003", "Late");
    HttpResponder responder([&](const QString&) -> std::optional<QByteArray> { return HttpResponder::Reply(reply); });
    const auto port = AddPort(responder.Base(), "HTTPPolls=1\r\n");
    ASSERT_TRUE(port);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 2 && Idle(*port); }));
    ASSERT_TRUE(TickUntil(responder, [&] { return Receiver(*port, 1).m_LastEvent == 3; }));
    ASSERT_EQ(EventStore().Alarms.size(), 2u);
    EXPECT_EQ(EventStore().Alarms.front()->m_ExtraText, "Early");
    EXPECT_EQ(EventStore().Alarms.back()->m_ExtraText, "Early");
    EXPECT_TRUE(PortLogLines().isEmpty());
}

// The debug monitor shows the address with the pass value masked, and the reply.
TEST_F(VirtualReceivers, DebugMonitorNeverShowsThePass)
{
    HttpResponder responder([&](const QString&) -> std::optional<QByteArray> { return HttpResponder::Reply("OK:"); });
    const auto port = AddPort(responder.Base(), "HTTPPolls=1\r\n");
    ASSERT_TRUE(port);
    DebugView().SetSources({"Roc"});
    DebugView().SetSourceChecked(0, true);
    DebugView().SetDataRoom(1000);
    DebugView().SetActive(true);
    ASSERT_TRUE(TickUntil(responder, [&] { return responder.targets.size() >= 1 && Idle(*port); }));
    const QString shown = DebugView().Lines().join("\n");
    EXPECT_TRUE(shown.contains("csid=A&event=0&pass=***")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(Pass("CSIDAEvent0Passp1"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("OK:")) << shown.toStdString();
}

// Not a virtual-receiver port, or the Corvane link down when the port asks for it: no cycle.
TEST_F(VirtualReceivers, NoCycleWhereNotDue)
{
    HttpResponder responder([&](const QString&) -> std::optional<QByteArray> { return HttpResponder::Reply("OK:"); });
    for (const QByteArray& more : {QByteArray("MessageFormat=0\r\n"), QByteArray("ClosePortIfCorvaneIsLost=1\r\n")}) {
        ResetPortData();
        ResetChannels();
        const auto port = AddPort(responder.Base(), more);
        ASSERT_TRUE(port) << more.constData();
        TickUntil(responder, [] { return false; }, 40);
        EXPECT_TRUE(responder.targets.isEmpty()) << more.constData();
    }
}

}  // namespace
