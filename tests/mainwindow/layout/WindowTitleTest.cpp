// The main window's caption per role and link state.
#include "mainwindow/layout/WindowTitle.h"

#include "core/text/LanguageTexts.h"

#include <gtest/gtest.h>

namespace {

// Each input below is copied from the one before it and changed in one field, so neighbouring
// cases differ only in that field: no link, then connected at user level zero, then level 1.
TEST(WindowTitle, PerRoleAndLinkState)
{
    // Every expected caption is this common prefix followed by an ending that depends on role and
    // link state; a stand-alone input adds no ending.
    const QString base = GetText(100) + " - " + GetText(1003) + QString::fromUtf8(" 3.0.03 ß6");
    struct Case {
        const char* what;
        WindowTitleInput input;
        QString ending;
    };
    WindowTitleInput client;
    client.isNetworkClient = true;
    client.serverAddress = "alarmhost";
    client.userName = "eva";
    client.userSignature = "EV";
    // A client whose clientConnected is still false shows the lost-link ending, whatever its
    // address and user.
    WindowTitleInput lost = client;
    WindowTitleInput nobody = client;
    nobody.clientConnected = true;
    WindowTitleInput loggedIn = nobody;
    // A nonzero user level puts the user name and signature in place of the bracketed text.
    loggedIn.userLevel = 1;
    WindowTitleInput server;
    server.isNetworkServer = true;
    server.connectedClients = 3;
    WindowTitleInput idleServer = server;
    // With zero clients the caption still shows the count against 8 rather than leaving that part
    // out.
    idleServer.connectedClients = 0;
    const Case cases[] = {
        {"stand-alone", WindowTitleInput{}, ""},
        {"client, link lost", lost, " - DISCONNECTED !"},
        {"client, nobody logged in", nobody, " ([" + GetText(1093) + "] " + GetText(1066) + " alarmhost)"},
        {"client, logged in", loggedIn, " (eva/EV " + GetText(1066) + " alarmhost)"},
        {"server, three clients", server, " (" + GetText(1067) + " 3/8 " + GetText(1068) + ")"},
        {"server, none", idleServer, " (" + GetText(1067) + " 0/8 " + GetText(1068) + ")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowTitle(c.input), base + c.ending) << c.what;
}

}  // namespace
