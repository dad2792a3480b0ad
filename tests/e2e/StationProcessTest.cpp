// The real program on a fixture data folder: a KDM600 telegram from a caller on loopback is
// acknowledged and lands in the event store.
#include "StationFixture.h"

#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(StationProcess, Kdm600TelegramIsAcknowledgedAndStored)
{
    StationFixture station;
    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    ASSERT_TRUE(quelvar.process.waitForStarted(10000));

    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller)) << quelvar.process.readAllStandardError().toStdString();
    caller.write(Kdm600Burglary);
    EXPECT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06"));

    const std::unique_ptr<cAlarm> stored = station.StoredEvent();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_AlarmCode, "10010312");
    EXPECT_EQ(stored->m_TranslatedIDCode, "Bank Main");
    EXPECT_EQ(stored->m_TranslatedTypeCode, "Burglary");
    EXPECT_EQ(stored->m_PortDescription, "KDM receiver (1:2)");
    EXPECT_EQ(quelvar.process.state(), QProcess::Running);
}

}  // namespace
