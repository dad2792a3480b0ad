#include "ports/virtual/HttpPortService.h"

#include "ChannelStation.h"
#include "ports/port/PortTexts.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The failure of one port's housekeeping is logged once for each run of failing ticks, and the
// other ports go on being served.
TEST(HttpPortService, FailureIsLoggedOncePerEpisodeAndTheOtherPortsGoOn)
{
    ChannelStation station;
    const auto failing = station.AddPort("PortA", "PortType=HTTP\r\nPortDescription=Roc A\r\nMessageFormat=10\r\n");
    const auto healthy = station.AddPort("PortB", "PortType=HTTP\r\nPortDescription=Roc B\r\nMessageFormat=10\r\n");
    ASSERT_TRUE(failing && healthy);

    // Ticks 0-2 fail (a thrown error, then an unknown throw), tick 3 works, tick 4 fails again.
    int tick = 0;
    int healthyServed = 0;
    const HttpPortDuty duty = [&](cPort& port, qint32 intervalMs) {
        EXPECT_EQ(intervalMs, 50);
        if (&port == healthy.get()) {
            ++healthyServed;
            return;
        }
        if (tick == 2)
            throw 7;
        if (tick != 3)
            throw std::runtime_error("poll state lost");
    };
    for (tick = 0; tick < 5; ++tick)
        ServiceVirtualReceivers(50, duty);

    const QString failed = "1;" + GetText(PortTexts::VirtualReceiverFailed) + u' ' + failing->PortHead();
    EXPECT_EQ(SysLogEntries().filter(failing->PortHead()),
              QStringList({failed + " (poll state lost)", failed + " (poll state lost)"}));
    EXPECT_TRUE(SysLogEntries().filter(healthy->PortHead()).isEmpty());
    EXPECT_EQ(healthyServed, 5);
}

}  // namespace
