/*
 * Tests NetworkRole::Decide. It reads the [NetWork] keys of Settings/Quelvar.INI into LinkConfig,
 * bounds some of them, and sets State().IsNetworkClient and IsNetworkServer, asking questions
 * through the main window where needed. FakeMainWindow gives its queued answers in order and
 * records each call.
 */
#include "FakeMainWindow.h"
#include "TestSupport.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "link/LinkSettings.h"
#include "link/NetworkRole.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkRole, AddressesQuestionsAndServiceDecideTheRole)
{
    // Each row sets the addresses, whether to ask, and whether running as a service. It then
    // checks the questions asked and the role that results. For example, "No" then "Yes" gives a
    // client after two questions, while running as a service decides without asking.
    const struct {
        const char* name;
        const char* serverAddress;
        const char* clientAddresses;
        bool ask;
        bool service;
        QList<int> answers;
        int questions;
        bool client;
        bool server;
    } rows[] = {
        {"server address only", "host", "", false, false, {}, 0, true, false},
        {"both, no question", "host", "*", false, false, {}, 0, true, false},
        {"both, asked: server", "host", "*", true, false, {MsgBox::Yes}, 1, false, true},
        {"both, asked: client", "host", "*", true, false, {MsgBox::No, MsgBox::Yes}, 2, true, false},
        {"both, asked: neither", "host", "*", true, false, {MsgBox::No, MsgBox::No}, 2, false, false},
        {"client addresses only", "", "*", true, false, {}, 0, false, true},
        {"neither", "", "", true, false, {}, 0, false, false},
        {"service with both", "host", "*", true, true, {}, 0, false, true},
        {"service with server address", "host", "", false, true, {}, 0, false, false},
    };
    for (const auto& row : rows) {
        // A fresh folder and window for each row keep settings and answers from carrying over.
        TempDataFolder folder;
        LoadLanguageFile();
        FakeMainWindow window;
        window.answers = row.answers;
        // The spaces around the server address test the trimming checked below.
        folder.Write("Settings/Quelvar.INI", QByteArray("[General]\r\nLanguage=044\r\n[NetWork]\r\nServerAddress= ")
                                                 + row.serverAddress + " \r\nClientAddresses=" + row.clientAddresses
                                                 + "\r\n");
        State().RunAsService = row.service;
        NetworkRole::Decide(row.ask);
        EXPECT_EQ(State().IsNetworkClient, row.client) << row.name;
        EXPECT_EQ(State().IsNetworkServer, row.server) << row.name;
        EXPECT_EQ(window.calls.size(), row.questions) << row.name;
        if (row.questions > 0) {
            // The first question uses text 1082 from the language file loaded above.
            EXPECT_EQ(window.calls[0], QStringLiteral("ShowMessage 36: ") + GetText(1082)) << row.name;
        }
        EXPECT_EQ(LinkConfig().ServerAddress, QString(row.serverAddress)) << "trimmed: " << row.name;
    }
}

TEST(NetworkRole, LinkKeysAreReadAndBounded)
{
    const struct {
        qint32 read;
        qint32 kept;
    } keepAlives[] = {{500, 1000}, {-5, 0}, {0, 0}, {1, 1000}, {999, 1000}, {2500, 2500}};
    for (const auto& row : keepAlives)
        EXPECT_EQ(NetworkRole::BoundKeepAlive(row.read), row.kept) << row.read;
    EXPECT_EQ(NetworkRole::BoundTimeout(50), 100);
    EXPECT_EQ(NetworkRole::BoundTimeout(5000), 5000);

    TempDataFolder folder;
    // A non-numeric port is read as 0, and the user name is trimmed.
    folder.Write("Settings/Quelvar.INI", "[NetWork]\r\nNetworkPort=abc\r\nNetworkKeepAliveInterval=500\r\n"
                                         "NetworkTimeout=50\r\nAutoLoginUserName= op \r\nLogTraffic=1\r\n");
    NetworkRole::Decide(false);
    EXPECT_EQ(LinkConfig().NetworkPort, 0);
    EXPECT_EQ(LinkConfig().NetworkKeepAliveInterval, 1000);
    // The bounded interval is also copied into the general Config().
    EXPECT_EQ(Config().NetworkKeepAliveInterval, 1000);
    EXPECT_EQ(LinkConfig().NetworkTimeout, 100);
    // The reconnect interval is absent from the file, so the default of 60000 applies.
    EXPECT_EQ(LinkConfig().NetworkReconnectInterval, 60000);
    EXPECT_EQ(LinkConfig().AutoLoginUserName, "op");
    // The file sets LogTraffic=1, but without a server address this station is no client.
    EXPECT_FALSE(LinkConfig().LogTraffic) << "read only by a client";
}

}  // namespace
