/*
 * Runs the real StationLinkHost, with its server on a free port, against LinkPeer clients that
 * send and receive frames, and checks how ServerCommandHandler answers them. The fixture writes a
 * Users.INI into a temporary data folder, puts one alarm into the store and one ID code under
 * translation "Kdm". Each test then connects clients and watches their frames, the system log
 * through SysLogEntries, the store and the files. Settle orders the steps: it sends a harmless
 * scan and waits for its answer, so all earlier commands of that peer have been handled.
 */
#include "AcknowledgeAllToEnd.h"
#include "FakeMainWindow.h"
#include "LinkFrames.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "StoreFill.h"

#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/PasswordHash.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationState.h"
#include "link/wire/LinkEventRecord.h"
#include "link/LinkSettings.h"
#include "link/LinkTrafficLog.h"
#include "link/server/LinkFileService.h"
#include "link/server/ServerCommandHandler.h"
#include "link/server/ServerLinkCalls.h"
#include "link/wire/StationLinkCommand.h"
#include "link/StationLinkHost.h"
#include "link/server/StationLinkServer.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Command = StationLinkCommand;

// Encodes a value in the link's Long form, the form in which FILEDATETIMESTAMP is answered.
QByteArray Long(qint64 value)
{
    QByteArray bytes;
    LongToBytes(value, bytes);
    return bytes;
}

class ServerCommandHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadLanguageFile();
        // Failed logins make an address wait; tests that fail on purpose use addresses of their own.
        LinkConfig().ClientAddresses = "127.0.0.1,127.0.0.2,127.0.0.3,127.0.0.4,127.0.0.5";
        State().IsNetworkServer = true;
        Config().StoreEventsAsSingleFiles = true;
        // Events are stored as single files under Data/Events, so the folder must exist before the
        // alarm joins the store.
        QDir().mkpath(folder.File("Data/Events"));
        // Each user line holds the name, then full name, short name, password and level. alice has
        // level 1 and viewer level 0, both with passwords in clear.
        folder.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\nviewer=Viewer,VIE,look,0\r\n");
        SetStationLink(&host);
        // listening was set during member initialisation, before SetUp ran, so the server is
        // already listening here.
        ASSERT_TRUE(listening);

        alarm = std::make_shared<cAlarm>();
        alarm->m_FilePointer = 7;
        alarm->m_Status = 0;
        alarm->m_AlarmCode = "10010312";
        JoinStore(alarm);
        // Anything the join left in window.calls is cleared, so tests see only the calls they
        // caused.
        window.calls.clear();

        auto translation = std::make_shared<cTranslate>();
        translation->m_FileName = "Kdm";
        idCode = std::make_shared<cIDCode>();
        idCode->m_IdCode = "1001";
        idCode->m_AliveTestInterval = 10;
        // Marked as exceeded, so that an obeyed RESETALIVETESTTIMER shows as this flag turning
        // false.
        idCode->m_AliveTestIntervalHasExceeded = true;
        translation->m_IdCodes.Append(idCode);
        TranslationData().Translations.append(translation);
    }
    void TearDown() override { SetStationLink(nullptr); }

    // Binds the socket to from before connecting, so the server sees that source address. It waits
    // until the server counts one more connection, so the slot exists before any frame is sent.
    // Both vectors own their objects through unique_ptr, so the returned reference stays valid
    // while more peers are added.
    LinkPeer& Connect(const QString& from = "127.0.0.1")
    {
        auto socket = std::make_unique<QTcpSocket>();
        const int before = server.ConnectedCount();
        EXPECT_TRUE(socket->bind(QHostAddress(from)));
        socket->connectToHost("127.0.0.1", quint16(server.ListeningPort()));
        EXPECT_TRUE(Wait::Until([&] { return server.ConnectedCount() > before; }, 5000));
        sockets.push_back(std::move(socket));
        peers.push_back(std::make_unique<LinkPeer>(*sockets.back()));
        return *peers.back();
    }
    // A client logged in as the user; the login answer is taken.
    LinkPeer& LoggedIn(const QString& user, const QString& password, const QString& from = "127.0.0.1")
    {
        LinkPeer& peer = Connect(from);
        peer.Send(CodeOf(Command::LOGIN), LoginPayload(user, password));
        // Takes the one answer frame whatever its code, so a refused login passes here too.
        EXPECT_EQ(peer.Receive(1).size(), 1);
        return peer;
    }
    // Waits until the server handled everything the peer sent so far: a request's answer,
    // after whatever the earlier commands sent back.
    static void Settle(LinkPeer& peer)
    {
        // Frames with any other code are output of earlier commands and are skipped, at most 20 of
        // them.
        peer.Send(CodeOf(Command::SCANFORFILES), PackShortString("Comments/none-such"));
        for (int frames = 0; frames < 20; ++frames) {
            const QList<StationLinkFrame> next = peer.Receive(1);
            ASSERT_EQ(next.size(), 1);
            if (next[0].Code == CodeOf(Command::SCANFORFILES))
                return;
        }
        FAIL() << "no answer";
    }

    TempDataFolder folder;
    FakeMainWindow window;
    // The real link with its server on a free port.
    StationLinkHost host;
    // Declared before server, calls and handler, so it runs first and host listens before they are
    // bound to its objects.
    bool listening = [this] {
        LinkConfig().NetworkPort = 0;
        return host.ListenForClients();
    }();
    StationLinkServer& server = *host.Server();
    ServerLinkCalls& calls = *host.ServerCalls();
    ServerCommandHandler& handler = *host.Commands();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<std::unique_ptr<LinkPeer>> peers;
    std::shared_ptr<cAlarm> alarm;
    std::shared_ptr<cIDCode> idCode;
};

// The record a client sends to acknowledge an event: the same event with status 5.
QByteArray Acknowledged(const cAlarm& original)
{
    cAlarm changed = original;
    changed.m_Status = 5;
    return LinkEventRecord::Build(changed);
}

TEST_F(ServerCommandHandlerTest, StateChangingCommandsNeedALoginAtTheirLevel)
{
    // Both names match the fixture's translation and ID code, so each command would change the
    // fixture's objects if it were obeyed.
    const QByteArray idCodePayload = PackShortString("Kdm") + PackShortString("1001");
    const struct {
        const char* name;
        Command command;
        QByteArray payload;
    } commands[] = {
        {"OLDEVENT", Command::OLDEVENT, Acknowledged(*alarm)},
        {"RESETALIVETESTTIMER", Command::RESETALIVETESTTIMER, idCodePayload},
        {"SETSERVICEMODE", Command::SETSERVICEMODE,
         idCodePayload + IntToBytes(3) + PackDateTime(DateValue()) + PackDateTime(DateValue())},
        {"SENDTOCORVANE", Command::SENDTOCORVANE, PackShortString("message")},
        {"WRITETEXTFILE", Command::WRITETEXTFILE, PackShortString("Comments/new.txt") + PackLongString(QString("x"))},
    };
    const struct {
        const char* name;
        const char* user;
        const char* password;
        const char* from;
    } logins[] = {
        {"no login", nullptr, nullptr, "127.0.0.1"},
        {"wrong password", "alice", "wrong", "127.0.0.2"},
        {"level 0", "viewer", "look", "127.0.0.1"},
    };
    // The wrong-password login uses an address of its own, so its failure makes no other row's
    // address wait.
    for (const auto& login : logins) {
        LinkPeer& peer = login.user ? LoggedIn(login.user, login.password, login.from) : Connect(login.from);
        for (const auto& row : commands) {
            // The log size is taken before each command, so exactly one new line per refusal is
            // checked: level 1, a refusal text, the sender's address, and the command's name at
            // the end.
            const qsizetype logged = SysLogEntries().size();
            peer.Send(CodeOf(row.command), row.payload);
            Settle(peer);
            const QStringList lines = SysLogEntries().mid(logged);
            ASSERT_EQ(lines.size(), 1) << login.name << " " << row.name;
            EXPECT_TRUE(lines[0].startsWith("1;" + GetText(5604) + u' ' + login.from + " [")) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].endsWith(row.name)) << lines[0].toStdString();
        }
        // None of the five commands changed anything for any of the three logins.
        EXPECT_EQ(alarm->m_Status, 0) << login.name;
        EXPECT_FALSE(QFile::exists(folder.File("Data/Events/A0000007.eve"))) << login.name;
        EXPECT_TRUE(idCode->m_AliveTestIntervalHasExceeded) << login.name;
        EXPECT_EQ(idCode->m_ServiceMode, 0) << login.name;
        EXPECT_FALSE(QFile::exists(folder.File("Comments/new.txt"))) << login.name;
    }
    // The same commands pass at level 1, so the refusals above came from the rights.
    LinkPeer& alice = LoggedIn("alice", "secret");
    // All five commands are sent before one Settle; since the slot's frames are handled in order,
    // all of them are done once the scan is answered.
    for (const auto& row : commands)
        alice.Send(CodeOf(row.command), row.payload);
    Settle(alice);
    EXPECT_EQ(alarm->m_Status, 5);
    EXPECT_FALSE(idCode->m_AliveTestIntervalHasExceeded);
    EXPECT_EQ(idCode->m_ServiceMode, 3);
    // The text written as "x" is stored with a CR LF line end.
    EXPECT_EQ(folder.Read("Comments/new.txt"), "x\r\n");
}

TEST_F(ServerCommandHandlerTest, LoginEndsWithLogoutAndWithTheSlot)
{
    LinkPeer& first = LoggedIn("alice", "secret");
    first.Send(CodeOf(Command::LOGOUT));
    const QList<StationLinkFrame> answer = first.Receive(1);
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(answer[0].Code, CodeOf(Command::LOGOUT));
    // Login(0) is the login state of the first connection's slot.
    EXPECT_FALSE(handler.Login(0).LoggedIn);
    // The logout is logged at level 2 with the address, a text and the user's name in quotes.
    EXPECT_EQ(SysLogEntries().last(), "2;127.0.0.1 " + GetText(1092) + " 'alice'");

    // A login does not outlive its connection: the next client in the slot starts without one.
    first.Send(CodeOf(Command::LOGIN), LoginPayload("alice", "secret"));
    ASSERT_EQ(first.Receive(1).size(), 1);
    EXPECT_TRUE(handler.Login(0).LoggedIn);
    // The client closes the connection itself, and the slot's login is cleared by the time the
    // server counts no connection.
    sockets[0]->disconnectFromHost();
    ASSERT_TRUE(Wait::Until([&] { return server.ConnectedCount() == 0; }, 5000));
    EXPECT_FALSE(handler.Login(0).LoggedIn);
    LinkPeer& next = Connect();
    next.Send(CodeOf(Command::OLDEVENT), Acknowledged(*alarm));
    Settle(next);
    // The new client in slot 0 has no login, so its acknowledgement is refused and the status
    // stays 0.
    EXPECT_EQ(alarm->m_Status, 0);
}

TEST_F(ServerCommandHandlerTest, RefusedLoginIsAnsweredWithLogoutAndNeverLogsThePassword)
{
    const struct {
        const char* password;
        const char* from;
    } attempts[] = {{"secret ", "127.0.0.2"}, {"SECRET", "127.0.0.3"}, {"", "127.0.0.4"}, {"secret\r\nx", "127.0.0.5"}};
    for (const auto& attempt : attempts) {
        LinkPeer& peer = Connect(attempt.from);
        peer.Send(CodeOf(Command::LOGIN), LoginPayload("alice", attempt.password));
        const QList<StationLinkFrame> answer = peer.Receive(1);
        ASSERT_EQ(answer.size(), 1);
        EXPECT_EQ(answer[0].Code, CodeOf(Command::LOGOUT)) << attempt.password;
        EXPECT_EQ(SysLogEntries().last(), "2;" + QString(attempt.from) + u' ' + GetText(1090) + " 'alice'");
    }
    // The whole log is searched, so neither an attempt nor the stored password may appear in any
    // line, in either case.
    for (const QString& line : SysLogEntries())
        EXPECT_FALSE(line.contains("SECRET") || line.contains("secret")) << line.toStdString();
}

// A hash that takes a noticeable time to check, so the check is still running while the test
// acts; level 1.
void AddSlowUser(const TempDataFolder& folder)
{
    // The large third argument makes this hash slow to check, compared with the cheap hashes
    // elsewhere. The file is rewritten with alice kept as she was.
    const QString hash = PasswordHash::Make("slow", QByteArray(16, 's'), 400000);
    folder.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,secret,1\r\nslow=Slow,SLO," + hash.toLatin1() + ",1\r\n");
}

TEST_F(ServerCommandHandlerTest, CheckRunsAsideAndTheSlotsLaterFramesWaitForItsAnswer)
{
    AddSlowUser(folder);
    LinkPeer& slow = Connect();
    LinkPeer& other = Connect();
    // The acknowledgement needs the login: it is handled after the answer, not refused before.
    slow.Send(CodeOf(Command::LOGIN), LoginPayload("slow", "slow"));
    // Sent right behind the LOGIN, so it reaches the server while the check still runs.
    slow.Send(CodeOf(Command::OLDEVENT), Acknowledged(*alarm));
    other.Send(CodeOf(Command::SCANFORFILES), PackShortString("Comments/none-such"));
    const QList<StationLinkFrame> otherAnswer = other.Receive(1, 20000);
    ASSERT_EQ(otherAnswer.size(), 1);
    EXPECT_EQ(otherAnswer[0].Code, CodeOf(Command::SCANFORFILES));
    // The other slot's scan is answered while slot 0 still has no login, so the running check does
    // not hold up the server.
    EXPECT_FALSE(handler.Login(0).LoggedIn) << "the check ran before the other slot was served";

    const QList<StationLinkFrame> answers = slow.Receive(2, 60000);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0].Code, CodeOf(Command::LOGIN));
    EXPECT_EQ(answers[1].Code, CodeOf(Command::OLDEVENT));
    EXPECT_EQ(alarm->m_Status, 5);
    // The acknowledgement carries the slow user's short name, so it was handled only after the
    // login took effect.
    EXPECT_EQ(alarm->m_User, "SLO");
}

// An unknown name is refused only after a check of the same cost as a known one's, in turn
// behind the checks that came before it, so the answer's time does not tell that the name
// does not exist.
TEST_F(ServerCommandHandlerTest, UnknownUserIsRefusedAfterACheckAsAKnownOneIs)
{
    AddSlowUser(folder);
    // Traffic logging lets the wait below see that the known user's LOGIN was taken in.
    LinkConfig().LogTraffic = true;
    // Separate addresses keep the two failed logins from making each other wait.
    LinkPeer& known = Connect("127.0.0.2");
    LinkPeer& unknown = Connect("127.0.0.3");
    known.Send(CodeOf(Command::LOGIN), LoginPayload("slow", "wrong"));
    // The server has taken the known user's LOGIN in and started its check.
    ASSERT_TRUE(Wait::Until(
        [] {
            QFile log(LinkTrafficLog::File());
            return log.open(QIODevice::ReadOnly) && log.readAll().contains("LOGIN");
        },
        5000));
    unknown.Send(CodeOf(Command::LOGIN), LoginPayload("nobody", "wrong"));
    const QList<StationLinkFrame> unknownAnswer = unknown.Receive(1, 60000);
    ASSERT_EQ(unknownAnswer.size(), 1);
    EXPECT_EQ(unknownAnswer[0].Code, CodeOf(Command::LOGOUT));
    // No wait at all: the known user's answer must already be there when the unknown name's answer
    // has come.
    const QList<StationLinkFrame> knownAnswer = known.Receive(1, 0);
    ASSERT_EQ(knownAnswer.size(), 1) << "the unknown name was answered before the check ahead of it ended";
    EXPECT_EQ(knownAnswer[0].Code, CodeOf(Command::LOGOUT));
    // The refusal is logged with the unknown name, just as a known name's would be.
    EXPECT_EQ(SysLogEntries().last(), "2;127.0.0.3 " + GetText(1090) + " 'nobody'");
}

TEST_F(ServerCommandHandlerTest, CheckOfAClosedConnectionNeverLogsInTheNextClientOfItsSlot)
{
    AddSlowUser(folder);
    LinkPeer& gone = Connect();
    gone.Send(CodeOf(Command::LOGIN), LoginPayload("slow", "slow"));
    // Lets the server take the LOGIN in and start its check.
    gone.Silent(300);
    // abort drops the connection at once, while the slow check may still run.
    sockets[0]->abort();
    ASSERT_TRUE(Wait::Until([&] { return server.ConnectedCount() == 0; }, 5000));

    // The next client takes the same slot while the check may still run; its own LOGIN is
    // checked after that one, so its answer comes after the old result was dealt with.
    LinkPeer& next = Connect();
    next.Send(CodeOf(Command::LOGIN), LoginPayload("alice", "wrong"));
    const QList<StationLinkFrame> answers = next.Receive(1, 60000);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].Code, CodeOf(Command::LOGOUT));
    // The old check's result sends nothing more to the new client.
    EXPECT_TRUE(next.Silent());
    // Neither the slot's login state nor any log line shows that the old check was applied to the
    // new client.
    EXPECT_FALSE(handler.Login(0).LoggedIn);
    for (const QString& line : SysLogEntries())
        EXPECT_FALSE(line.contains(GetText(1091))) << line.toStdString();
}

TEST_F(ServerCommandHandlerTest, ForgedUserIsReplacedByTheSlotsUser)
{
    LinkPeer& alice = LoggedIn("alice", "secret");
    LinkPeer& other = Connect();
    // kept is the event as it was before, the base of the record every client must receive.
    cAlarm kept = *alarm;
    cAlarm forged = *alarm;
    forged.m_Status = 5;
    forged.m_User = "ZZZ";
    forged.m_SmallComment = "seen";
    forged.m_AckedTime = DateValue(45100.5);
    // What a client may not change: the object, its translation, codes, priority, texts, times.
    forged.m_IdCode = "9999";
    forged.m_TranslationFile = "Other";
    forged.m_TranslatedIDCode = "Elsewhere";
    forged.m_AlarmCode = "99999999";
    forged.m_TypeCode = "99";
    forged.m_Prio = "9";
    forged.m_TranslatedPrio = "9";
    forged.m_ObjectInformation = "forged";
    forged.m_TimeStamp = DateValue(40000.0);
    forged.m_ArrivedTime = DateValue(40000.0);
    forged.m_AlarmId = 4711;
    // Sent by alice, who is logged in at level 1 with the short name ALI.
    alice.Send(CodeOf(Command::OLDEVENT), LinkEventRecord::Build(forged));

    // Every client, the sender too, receives the event as stored: the client's status, comment
    // and acknowledge time, stamped with the slot's user, and nothing else of the client's record.
    kept.m_Status = 5;
    kept.m_SmallComment = "seen";
    kept.m_AckedTime = DateValue(45100.5);
    kept.m_User = "ALI";
    // An event that comes back from the store has m_IsStored set, so the expected record sets it
    // too.
    kept.m_IsStored = true;
    const QByteArray expected = LinkEventRecord::Build(kept);
    for (LinkPeer* peer : {&alice, &other}) {
        const QList<StationLinkFrame> frames = peer->Receive(1);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].Code, CodeOf(Command::OLDEVENT));
        EXPECT_EQ(frames[0].Payload, expected);
    }
    EXPECT_EQ(alarm->m_User, "ALI");
    cAlarm stored;
    QFile file(folder.File("Data/Events/A0000007.eve"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_GT(stored.ReadFromDisk(file, 1), 0);
    EXPECT_EQ(stored.m_User, "ALI");
    EXPECT_EQ(stored.m_Status, 5);
    EXPECT_EQ(stored.m_IdCode, kept.m_IdCode);
    EXPECT_EQ(stored.m_TranslationFile, kept.m_TranslationFile);
    EXPECT_EQ(stored.m_TimeStamp, kept.m_TimeStamp);
    EXPECT_EQ(alarm->m_IdCode, kept.m_IdCode);
    EXPECT_EQ(alarm->m_AlarmId, kept.m_AlarmId);
    // The window is told once, of the status going from 0 to 5.
    EXPECT_EQ(window.calls, QStringList{"Changed K7 0>5"});
}

TEST_F(ServerCommandHandlerTest, EventChangesReachTheStoreTheListsAndEveryClient)
{
    LinkPeer& alice = LoggedIn("alice", "secret");
    LinkPeer& other = Connect();

    // A malformed record changes nothing, not even the part that could be read.
    alice.Send(CodeOf(Command::OLDEVENT), Acknowledged(*alarm).left(60));
    Settle(alice);
    EXPECT_EQ(alarm->m_Status, 0);
    // The failure is logged at level 3 with the same text as a record with a bad year, further
    // down.
    EXPECT_EQ(SysLogEntries().last(), "3;" + GetText(5605));

    cAlarm unknown = *alarm;
    // File pointer 99 matches no stored event, so the change is logged and nothing is broadcast.
    unknown.m_FilePointer = 99;
    alice.Send(CodeOf(Command::OLDEVENT), LinkEventRecord::Build(unknown));
    Settle(alice);
    EXPECT_EQ(SysLogEntries().last(), "3;" + GetText(1078));
    EXPECT_TRUE(other.Silent());

    // An archived event leaves the list and memory; every client hears of it.
    folder.Write("Data/Events/A0000007.eve", QByteArray(96, 'x'));
    cAlarm archived = *alarm;
    // Status -1 asks for the event to be archived.
    archived.m_Status = -1;
    alice.Send(CodeOf(Command::OLDEVENT), LinkEventRecord::Build(archived));
    for (LinkPeer* peer : {&alice, &other}) {
        const QList<StationLinkFrame> frames = peer->Receive(1);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].Code, CodeOf(Command::OLDEVENT));
    }
    EXPECT_TRUE(EventStore().Alarms.empty());
    EXPECT_EQ(window.calls, QStringList{"Changed K7 0>-1"});
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events/A0000007.eve")));
}

// Every change through the event owner reaches each connected client as one frame: a new
// event as NEWEVENT, any other change as OLDEVENT; a reload reaches none.
TEST_F(ServerCommandHandlerTest, EachChangeOfTheStoreIsOneFrameToEachClient)
{
    LinkPeer& first = Connect();
    LinkPeer& second = Connect();
    struct Row {
        const char* name;
        std::function<void()> change;
        int code;  // 0: no frame
        qint16 status;
    };
    // A new alarm with a code of its own, for the NewEvent row.
    const auto added = std::make_shared<cAlarm>();
    added->m_AlarmCode = "10020312";
    // The rows run in order on the same store, and Archive comes last because it takes the alarm
    // out.
    const QList<Row> rows = {
        {"NewEvent", [&] { StoredEvents().Add(added, true); }, CodeOf(Command::NEWEVENT), 0},
        {"Comment",
         [&] { StoredEvents().SetSmallComment(alarm, "seen"); },
         CodeOf(Command::OLDEVENT), 0},
        {"Acknowledge", [&] { StoredEvents().Acknowledge(alarm); }, CodeOf(Command::OLDEVENT), 5},
        {"AcknowledgeAll", [&] { AcknowledgeAll(); }, CodeOf(Command::OLDEVENT), 5},
        {"Reload", [&] { StoredEvents().Reload(EventStore().Alarms); }, 0, 0},
        {"Archive", [&] { StoredEvents().Archive(alarm); }, CodeOf(Command::OLDEVENT), -1},
    };
    for (const Row& row : rows) {
        row.change();
        for (LinkPeer* peer : {&first, &second}) {
            if (row.code == 0) {
                EXPECT_TRUE(peer->Silent()) << row.name;
                continue;
            }
            const QList<StationLinkFrame> frames = peer->Receive(1);
            ASSERT_EQ(frames.size(), 1) << row.name;
            EXPECT_EQ(frames[0].Code, row.code) << row.name;
            cAlarm sent;
            ASSERT_TRUE(LinkEventRecord::Parse(frames[0].Payload, sent)) << row.name;
            EXPECT_EQ(sent.m_Status, row.status) << row.name;
            // A further 100 ms of silence shows that the change made one frame only.
            EXPECT_TRUE(peer->Silent(100)) << row.name << ": one frame only";
        }
    }
}

TEST_F(ServerCommandHandlerTest, IdCodeChangesAreResentToEveryClient)
{
    LinkPeer& alice = LoggedIn("alice", "secret");
    LinkPeer& other = Connect();
    const QByteArray names = PackShortString("Kdm") + PackShortString("1001");
    // The handler echoes the two names to every client, the sender included.
    alice.Send(CodeOf(Command::RESETALIVETESTTIMER), names);
    for (LinkPeer* peer : {&alice, &other}) {
        const QList<StationLinkFrame> frames = peer->Receive(1);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].Code, CodeOf(Command::RESETALIVETESTTIMER));
        EXPECT_EQ(frames[0].Payload, names);
    }
    // After the reset, the next expiry lies after the present time.
    EXPECT_GT(idCode->m_NextAliveTestExpirationTime.Serial(), Clock::Now().Serial());

    const DateValue begin = DateValue::DateSerial(2024, 5, 1);
    const DateValue end = DateValue::DateSerial(2024, 5, 2);
    // Service mode 2, with a begin date and an end date.
    const QByteArray mode = names + IntToBytes(2) + PackDateTime(begin) + PackDateTime(end);
    alice.Send(CodeOf(Command::SETSERVICEMODE), mode);
    for (LinkPeer* peer : {&alice, &other}) {
        const QList<StationLinkFrame> frames = peer->Receive(1);
        ASSERT_EQ(frames.size(), 1);
        EXPECT_EQ(frames[0].Payload, mode);
    }
    EXPECT_EQ(idCode->m_ServiceMode, 2);
    // Setting a service mode writes the translation's service-out file.
    QFile serviceOut(TranslationFiles::ServiceOutFile("Kdm"));
    EXPECT_TRUE(serviceOut.exists());

    // A translation or ID code the server does not hold: dropped, nobody told.
    alice.Send(CodeOf(Command::RESETALIVETESTTIMER), PackShortString("kdm") + PackShortString("1001"));
    alice.Send(CodeOf(Command::SETSERVICEMODE), PackShortString("Kdm") + PackShortString("9999") + IntToBytes(1)
                                                    + PackDateTime(begin) + PackDateTime(end));
    Settle(alice);
    EXPECT_TRUE(other.Silent());
}

// A year the link cannot carry would be stored as another date (50 as 1950): refused and logged.
TEST_F(ServerCommandHandlerTest, DatesWithYearsTheLinkCannotCarryAreRefused)
{
    LinkPeer& alice = LoggedIn("alice", "secret");
    LinkPeer& other = Connect();
    QByteArray record = Acknowledged(*alarm);
    // The time stamp's year stands behind the record number, three flags and the status.
    record.replace(12, 2, QByteArray::fromHex("0032"));
    alice.Send(CodeOf(Command::OLDEVENT), record);
    Settle(alice);
    EXPECT_EQ(alarm->m_Status, 0);
    EXPECT_EQ(SysLogEntries().last(), "3;" + GetText(5605));

    const QByteArray names = PackShortString("Kdm") + PackShortString("1001");
    alice.Send(CodeOf(Command::SETSERVICEMODE),
               names + IntToBytes(2) + PackDateTime(DateValue::DateSerial(2024, 5, 1)) + QByteArray::fromHex("271000010001000000000000"));
    Settle(alice);
    EXPECT_EQ(idCode->m_ServiceMode, 0);
    // Logged at level 3 with text 5601 and the command's name, not with the event record's text.
    EXPECT_EQ(SysLogEntries().last(), "3;" + GetText(5601) + " SETSERVICEMODE");
    EXPECT_FALSE(QFile::exists(TranslationFiles::ServiceOutFile("Kdm")));
    EXPECT_TRUE(other.Silent());
}

// A file dated where a Long ends, or before it begins, still answers as a file that exists.
TEST_F(ServerCommandHandlerTest, FileTimeStampsOutsideWhatALongCarriesAreClamped)
{
    LinkPeer& alice = LoggedIn("alice", "secret");
    const struct {
        const char* name;
        QDateTime modified;
        qint64 answer;
    } rows[] = {
        {"after 2038-01-19", QDateTime(QDate(2040, 6, 1), QTime(12, 0)), 2147483647},
        {"in 1970 before one o'clock", QDateTime(QDate(1970, 1, 1), QTime(0, 30)), 1},
        {"at one o'clock in 1970", QDateTime(QDate(1970, 1, 1), QTime(1, 0)), 1},
        {"in 1960", QDateTime(QDate(1960, 1, 1), QTime(0, 0)), 1},
    };
    for (const auto& row : rows) {
        // The file is rewritten for each row, and its modification time is then set to that row's
        // time.
        const QString path = folder.Write("Comments/Kdm/1001.txt", "text");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(row.modified, QFileDevice::FileModificationTime)) << row.name;
        file.close();
        alice.Send(CodeOf(Command::FILEDATETIMESTAMP), PackShortString("Comments/Kdm/1001.txt"));
        const QList<StationLinkFrame> frames = alice.Receive(1);
        ASSERT_EQ(frames.size(), 1) << row.name;
        EXPECT_EQ(frames[0].Payload, Long(row.answer)) << row.name;
    }
}

TEST_F(ServerCommandHandlerTest, RequestsAreAnsweredToTheSenderAlone)
{
    LinkPeer& peer = Connect();
    LinkPeer& other = Connect();
    peer.Send(CodeOf(Command::ALLEVENTS));
    QList<StationLinkFrame> frames = peer.Receive(2);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[0].Code, CodeOf(Command::INITIALEVENT));
    // The store's single alarm comes first, and CLOSEPENDING ends the answer.
    EXPECT_EQ(frames[0].Payload, LinkEventRecord::Build(*alarm));
    EXPECT_EQ(frames[1].Code, CodeOf(Command::CLOSEPENDING));

    // With an empty store, the answer is only its end.
    StoredEvents().Reload({});
    peer.Send(CodeOf(Command::ALLEVENTS));
    frames = peer.Receive(1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].Code, CodeOf(Command::CLOSEPENDING));

    // INITIALDATA is answered with the port tree, a translation and the end.
    peer.Send(CodeOf(Command::INITIALDATA));
    frames = peer.Receive(3);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0].Code, CodeOf(Command::PORTTREE));
    EXPECT_EQ(frames[1].Code, CodeOf(Command::TRANSLATION));
    EXPECT_EQ(frames[2].Code, CodeOf(Command::CLOSEPENDING));
    // None of these answers reached the other client.
    EXPECT_TRUE(other.Silent());
}

TEST_F(ServerCommandHandlerTest, FileServiceReadsAndWritesInsideItsFolders)
{
    LinkPeer& alice = LoggedIn("alice", "secret");
    folder.Write("Comments/Kdm/1001.txt", "first\r\nsecond");
    folder.Write("Maps/plan.bmp", QByteArray("BM\0\xff\x01", 5));
    folder.Write("Information/a.txt", "a");
    folder.Write("Information/b.txt", "b");
    // Too large for a frame: answered empty, not read.
    for (const char* name : {"Maps/huge.bmp", "Comments/huge.txt"}) {
        // Each file is resized one byte past MaxFileSize without writing that many bytes.
        QFile huge(folder.Write(name, "x"));
        ASSERT_TRUE(huge.resize(LinkFileService::MaxFileSize + 1));
    }
    // Within the size, but each lone CR becomes CR LF: more than a frame carries.
    folder.Write("Comments/returns.txt", QByteArray(LinkFileService::MaxFileSize, '\r'));

    const struct {
        const char* name;
        Command command;
        QByteArray payload;
        QByteArray answer;
    } rows[] = {
        {"two lines without an end", Command::READTEXTFILE, PackShortString("Comments\\Kdm\\1001.txt"),
         PackLongString(QString("first\r\nsecond\r\n"))},
        {"folders found in any case", Command::READTEXTFILE, PackShortString("cOmMeNtS/kdm/1001.TXT"),
         PackLongString(QString("first\r\nsecond\r\n"))},
        {"missing text file", Command::READTEXTFILE, PackShortString("Comments/none.txt"), PackLongString(QString())},
        {"bytes as they are", Command::READBINARYFILE, PackShortString("Maps\\plan.bmp"),
         PackLongString(QByteArray("BM\0\xff\x01", 5))},
        {"binary file too large", Command::READBINARYFILE, PackShortString("Maps/huge.bmp"), PackLongString(QByteArray())},
        {"text file too large", Command::READTEXTFILE, PackShortString("Comments/huge.txt"), PackLongString(QString())},
        {"text that grows past a frame", Command::READTEXTFILE, PackShortString("Comments/returns.txt"),
         PackLongString(QString())},
        {"two matches", Command::SCANFORFILES, PackShortString("Information\\*.txt"), PackShortString("a.txt|b.txt|")},
        {"no match", Command::SCANFORFILES, PackShortString("Information\\*.bmp"), PackShortString("")},
        {"missing file time", Command::FILEDATETIMESTAMP, PackShortString("Comments/none.txt"), Long(0)},
    };
    for (const auto& row : rows) {
        alice.Send(CodeOf(row.command), row.payload);
        const QList<StationLinkFrame> frames = alice.Receive(1);
        ASSERT_EQ(frames.size(), 1) << row.name;
        EXPECT_EQ(frames[0].Code, CodeOf(row.command)) << row.name;
        EXPECT_EQ(frames[0].Payload, row.answer) << row.name;
    }

    alice.Send(CodeOf(Command::FILEDATETIMESTAMP), PackShortString("Comments/Kdm/1001.txt"));
    const QList<StationLinkFrame> time = alice.Receive(1);
    ASSERT_EQ(time.size(), 1);
    // A file that exists answers with a nonzero time.
    EXPECT_NE(time[0].Payload, Long(0));

    alice.Send(CodeOf(Command::WRITETEXTFILE), PackShortString("Comments\\Kdm\\1001.txt")
                                                   + PackLongString(QString("line\r\n")));
    Settle(alice);
    // Writing "line\r\n" stores "line\r\n\r\n": the write adds a line end after the text it was
    // given.
    EXPECT_EQ(folder.Read("Comments/Kdm/1001.txt"), "line\r\n\r\n");
}

TEST_F(ServerCommandHandlerTest, NoFileCommandReachesOutsideItsFolders)
{
    QTemporaryDir outside;
    const QString secret = outside.path() + "/secret.txt";
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TOPSECRET");
    }
    // Three links inside Comments lead out: one to a file, one to a folder and one to a file that
    // does not exist.
    ASSERT_TRUE(QFile::link(secret, folder.File("Comments/leak.txt")));
    ASSERT_TRUE(QFile::link(outside.path(), folder.File("Comments/away")));
    ASSERT_TRUE(QFile::link(outside.path() + "/gone.txt", folder.File("Comments/dangling.txt")));
    folder.Write("Comments/Kdm/1001.txt", "own");

    // Parent steps with either slash, an encoded dot pair, absolute paths, a NUL byte, folders
    // outside the allowed ones in any case, the event data and the three links.
    const QString names[] = {
        "../Settings/Users.INI",
        "Comments/../Settings/Users.INI",
        "Comments\\..\\Settings\\Users.INI",
        "Comments/%2e%2e/Settings/Users.INI",
        secret,
        "/" + folder.File("Settings/Users.INI"),
        "Comments/a" + QString(QChar(0)) + "/../../Settings/Users.INI",
        "Settings/Users.INI",
        "SETTINGS\\Users.INI",
        "Data/Events/A0000007.eve",
        "Comments/leak.txt",
        "Comments/away/secret.txt",
        "Comments/dangling.txt",
        "cOMMENTS/LEAK.TXT",
    };
    const Command reads[] = {Command::READTEXTFILE, Command::READBINARYFILE, Command::FILEDATETIMESTAMP,
                             Command::SCANFORFILES};
    LinkPeer& alice = LoggedIn("alice", "secret");
    for (const QString& name : names) {
        for (const Command command : reads) {
            const QString asked = command == Command::SCANFORFILES ? name.section('/', 0, -2) + "/*" : name;
            const qsizetype logged = SysLogEntries().size();
            alice.Send(CodeOf(command), PackShortString(asked));
            const QList<StationLinkFrame> frames = alice.Receive(1);
            ASSERT_EQ(frames.size(), 1) << asked.toStdString();
            // Each command has its own empty answer: Long 0 for a time, an empty short string for
            // a scan and an empty long string for a read.
            const QByteArray empty = command == Command::FILEDATETIMESTAMP ? Long(0)
                                     : command == Command::SCANFORFILES   ? PackShortString("")
                                                                           : PackLongString(QString());
            EXPECT_EQ(frames[0].Payload, empty) << CommandWord(CodeOf(command)).toStdString() << " " << asked.toStdString();
            const bool refusedLine = SysLogEntries().mid(logged).join('\n').contains(GetText(5606));
            // "%2e%2e" is a plain name: it stays inside and finds nothing there; a listing of
            // an allowed folder leaves out the links that lead out.
            if (!asked.contains("%2e") && !(command == Command::SCANFORFILES && asked.startsWith("Comments/", Qt::CaseInsensitive))) {
                EXPECT_TRUE(refusedLine) << asked.toUtf8().toHex().toStdString() << " " << CodeOf(command);
            }
        }
        // Each name is also tried for a write, and the checks after the loop show that nothing
        // outside was changed.
        alice.Send(CodeOf(Command::WRITETEXTFILE), PackShortString(name) + PackLongString(QString("pwned")));
        Settle(alice);
    }
    QFile check(secret);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "TOPSECRET");
    // A write through the dangling link must not create the file it points to.
    EXPECT_FALSE(QFile::exists(outside.path() + "/gone.txt"));
    EXPECT_TRUE(folder.Read("Settings/Users.INI").startsWith("[Users]"));
    EXPECT_FALSE(folder.Read("Settings/Users.INI").contains("pwned"));

    // Reading is wider than writing: "Information" and "Maps" are read-only.
    folder.Write("Maps/plan.txt", "plan");
    alice.Send(CodeOf(Command::WRITETEXTFILE), PackShortString("Maps/plan.txt") + PackLongString(QString("new")));
    Settle(alice);
    EXPECT_EQ(folder.Read("Maps/plan.txt"), "plan");
}

}  // namespace
