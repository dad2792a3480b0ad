#pragma once

#include <QString>

class Winsock;

// What the Corvane and Tarvik links do alike on their sockets.
namespace ForwardingSocket {

// Hands the text (ANSI) to a connected socket and shows it in the debug view as sent; false,
// and nothing queued, when the socket is not connected or the send failed.
bool Send(Winsock& socket, const QString& text, const QString& debugSource);
// Takes what the peer sent and shows it in the debug view as received; nothing else is
// done with it.
void ShowReceived(Winsock& socket, const QString& debugSource);

}  // namespace ForwardingSocket
