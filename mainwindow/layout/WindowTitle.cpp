/*
 * Builds the caption from two language texts and the version, then adds the station's role. A
 * client adds "disconnected", the logged-in user, or a bracketed text with the server address; a
 * server adds its connected count. The client branch wins when both flags are set.
 */
#include "mainwindow/layout/WindowTitle.h"

#include "core/text/LanguageTexts.h"

namespace {
// This is the denominator of the server's count; for example, 3 connected clients show "3/8".
constexpr int ClientSlots = 8;
}

QString WindowTitle(const WindowTitleInput& in)
{
    QString title = GetText(100) + " - " + GetText(1003) + ' ' + QString::fromUtf8("3.0.03 ß6");
    if (in.isNetworkClient) {
        if (!in.clientConnected)
            title += " - DISCONNECTED !";
        else if (in.userLevel > 0)
            title += " (" + in.userName + '/' + in.userSignature + ' ' + GetText(1066) + ' ' + in.serverAddress + ')';
        else
            title += " ([" + GetText(1093) + "] " + GetText(1066) + ' ' + in.serverAddress + ')';
    } else if (in.isNetworkServer) {
        title += " (" + GetText(1067) + ' ' + QString::number(in.connectedClients) + '/' +
                 QString::number(ClientSlots) + ' ' + GetText(1068) + ')';
    }
    return title;
}
