#pragma once

#include "ChannelStation.h"
#include "FakeMainWindow.h"
#include "LoopbackCaller.h"

#include "platform/Clock.h"
#include "ports/PortTelegramDecoders.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

// A station on a fixed clock with every telegram decoder registered and the translation
// "Kdm" of tests/fixtures/kdm600 in place; a test opens a TCP server port on loopback and
// talks to it as the receiver's caller.
class TcpServerPortTest : public ::testing::Test {
protected:
    static inline const QDateTime Now{QDate(2024, 3, 5), QTime(12, 0, 0)};

    void SetUp() override
    {
        Clock::SetSource([] { return Now; });
        PortTelegramDecoders::Register();
        for (const char* name : {"Kdm.IDCode", "Kdm.TypeCode"})
            QFile::copy(Fixture(QStringLiteral("kdm600/") + name), station.folder.File(QStringLiteral("Settings/") + name));
    }
    void TearDown() override { Clock::SetSource({}); }

    // The port of that name, listening with the settings that follow its type and number,
    // its translations loaded, and the caller connected to it.
    void Listen(const QString& name, const QByteArray& settings)
    {
        port = loopback.OpenServerPort(station, name, settings);
        ASSERT_TRUE(port);
    }

    // What the port sent, once `count` bytes have come or the wait ran out.
    QByteArray Answer(int count) { return loopback.Answer(count); }

    ChannelStation station;
    FakeMainWindow window;
    std::shared_ptr<cPort> port;
    LoopbackCaller loopback;
    QTcpSocket& caller = loopback.socket;
};
