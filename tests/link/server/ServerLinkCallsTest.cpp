/*
 * Checks that ServerLinkCalls turns stored events, translations, id-code updates and shutdown into
 * frames that a connected client receives. Each test resets reception state and link
 * configuration, then starts a server on a free port and connects one loopback client. The
 * client's bytes go through a LinkReceiveBuffer, which cuts them into frames. The calls run on the
 * server side, and the frames are checked in the order they were sent.
 */
#include "LinkRecordSamples.h"
#include "ReceptionReset.h"
#include "SocketReading.h"
#include "TestSupport.h"

#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "intake/translations/TranslationState.h"
#include "link/wire/IdCodeUpdatePayload.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/LinkSettings.h"
#include "link/server/ServerLinkCalls.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "link/wire/TranslationPayload.h"
#include "platform/Wait.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

class ServerLinkCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting in SetUp as well as TearDown keeps state left by an earlier test out of this
        // one.
        ResetReception();
        ResetLinkConfig();
        LinkConfig().ClientAddresses = "127.0.0.1";
        // Port 0 lets the system pick a free port, and ListeningPort reports the one it picked.
        ASSERT_TRUE(server.Listen(0));
        client.connectToHost("127.0.0.1", quint16(server.ListeningPort()));
        // Waiting until the server counts the client gives the calls in each test a slot to send
        // to.
        ASSERT_TRUE(Wait::Until([&] { return server.ConnectedCount() == 1; }, 5000));
    }
    void TearDown() override
    {
        ResetReception();
        ResetLinkConfig();
    }

    // The next `count` frames the client receives.
    QList<StationLinkFrame> Frames(int count)
    {
        QList<StationLinkFrame> frames;
        // Bytes can arrive in pieces, so each poll appends what has come and cuts every whole
        // frame, leaving a partial one in the buffer for the next poll. The result of Until is
        // ignored, so on timeout fewer frames are returned and the callers' size assertions catch
        // it.
        Wait::Until(
            [&] {
                buffer.Append(client.readAll());
                StationLinkFrame frame;
                while (buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame)
                    frames << frame;
                return frames.size() >= count;
            },
            5000);
        return frames;
    }

    TempDataFolder folder;
    StationLinkServer server;
    // Members are built in declaration order, so server exists before calls is constructed from
    // it.
    ServerLinkCalls calls{server};
    QTcpSocket client;
    LinkReceiveBuffer buffer;
};

TEST_F(ServerLinkCallsTest, EventsAndTranslationsReachTheClientAsTheirRecords)
{
    cAlarm first = SampleAlarm();
    cAlarm second = SampleAlarm();
    // A different file pointer makes the two records differ, so their order can be checked.
    second.m_FilePointer = 2;
    StoredEvents().Reload({std::make_shared<cAlarm>(first), std::make_shared<cAlarm>(second)});
    auto translation = std::make_shared<cTranslate>(SampleTranslation());
    TranslationData().Translations = {translation};

    calls.SendAllAlarmsToClient(0);
    calls.SendAllTranslationsToClient(0);
    calls.SendIDCodeToNetwork(LinkSendMode::ToAllClients, -1, *translation, *translation->m_IdCodes.At(1));
    calls.SendTranslationTreeToClient(0, {{"Port 1", 0}});

    // Five frames are expected: two events, one translation, one id-code update and one tree.
    const QList<StationLinkFrame> frames = Frames(5);
    ASSERT_EQ(frames.size(), 5);
    EXPECT_EQ(frames[0].Code, 6);
    EXPECT_EQ(frames[0].Payload, LinkEventRecord::Build(first));
    // Only the first event frame's code is checked; the second frame's payload is compared.
    EXPECT_EQ(frames[1].Payload, LinkEventRecord::Build(second));
    EXPECT_EQ(frames[2].Code, 2);
    EXPECT_EQ(frames[2].Payload, TranslationPayload::Build(*translation));
    EXPECT_EQ(frames[3].Code, 15);
    EXPECT_EQ(frames[3].Payload, IdCodeUpdatePayload::Build("Fire", *translation->m_IdCodes.At(1)));
    // Only the tree frame's code is compared, not its payload.
    EXPECT_EQ(frames[4].Code, 3);
}

TEST_F(ServerLinkCallsTest, AnEventGoesToEveryClient)
{
    calls.SendAlarmToNetwork(LinkSendMode::ToAllClients, -1, SampleAlarm(), LinkCode::NEWEVENT);
    const QList<StationLinkFrame> frames = Frames(1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].Code, LinkCode::NEWEVENT);
    EXPECT_EQ(frames[0].Payload, LinkEventRecord::Build(SampleAlarm()));
}

TEST_F(ServerLinkCallsTest, ShutDownTellsTheClientsAndClosesTheirSlots)
{
    calls.ShutDownServer();
    // The count drops as soon as ShutDownServer returns, even though the client still has the
    // shutdown frame to read.
    EXPECT_EQ(server.ConnectedCount(), 0);
    const QList<StationLinkFrame> frames = Frames(1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0].Code, CodeOf(StationLinkCommand::SERVERISSHUTTINGDOWN));
    EXPECT_TRUE(frames[0].Payload.isEmpty());
    // The client sees the connection close after it has received the frame.
    EXPECT_TRUE(Wait::Until([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
}

}  // namespace
