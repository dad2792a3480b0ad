// The short version of the station link's load run: the real program as server and as three
// clients, fed telegrams for 30 s while a client is killed and restarted, another's connection
// is cut and the server is stopped and restarted. Every client ends holding every stored event
// once, with the acknowledgements another client made.
#include "StationFixture.h"

#include "bench/LinkLoad.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkLoad, EveryClientHoldsEveryEventOnceThroughEachFault)
{
    LinkLoad::Options options;
    options.program = StationFixture::Program();
    options.seconds = 30;
    options.clients = 3;
    // Correctness is the point here; the rate the link holds is the driver's figure.
    options.rate = 100;
    options.cutSeconds = 5;
    options.catchUpLimitMs = 180000;
    const LinkLoad::Result result = LinkLoad::Run(options).Go();
    const std::string report = LinkLoad::Report(result).toStdString();

    ASSERT_TRUE(result.failure.isEmpty()) << report;
    ASSERT_GT(result.stored, 0) << report;
    EXPECT_EQ(result.acknowledged, result.stored) << report;
    ASSERT_EQ(result.catchUps.size(), 5u) << report;
    for (const LinkLoad::Result::CatchUp& catchUp : result.catchUps)
        EXPECT_GE(catchUp.seconds, 0) << catchUp.fault.toStdString() << ", client " << catchUp.client + 1;
    ASSERT_EQ(result.clients.size(), 3u);
    // Client 1 was killed, client 2 cut, and all three lost the server once.
    const int connections[] = {3, 3, 2};
    for (size_t i = 0; i < result.clients.size(); ++i) {
        const LinkLoad::ClientFigures& client = result.clients[i];
        SCOPED_TRACE("client " + std::to_string(i + 1));
        EXPECT_GE(client.connections, connections[i]) << report;
        EXPECT_EQ(client.held, result.stored) << report;
        EXPECT_EQ(client.missing, 0) << report;
        EXPECT_EQ(client.extra, 0) << report;
        EXPECT_EQ(client.stale, 0) << report;
        EXPECT_EQ(client.duplicated, 0) << report;
        EXPECT_EQ(client.acknowledgedByOthers, result.stored) << report;
        EXPECT_TRUE(client.trafficLogged) << report;
        EXPECT_EQ(client.unheldLogged, client.unheldChanges) << report;
    }
}

}  // namespace
