/*
 * Send and receive helpers shared by the forwarding links. Every send and receive is mirrored into
 * the debug view, tagged with a direction code and the link's source name.
 */
#include "core/forwarding/ForwardingSocket.h"

#include "core/log/DebugViewModel.h"
#include "platform/Ansi.h"
#include "platform/Winsock.h"

namespace ForwardingSocket {

namespace {
// Direction codes passed to AddDebugLine.
constexpr qint16 Received = 1;
constexpr qint16 Sent = 2;
}  // namespace

bool Send(Winsock& socket, const QString& text, const QString& debugSource)
{
    // Nothing is sent unless the socket is connected. Only a completed SendData shows in the debug
    // view.
    if (socket.State() != Winsock::sckConnected || !socket.SendData(Ansi::Encode(text)))
        return false;
    if (DebugViewActive())
        AddDebugLine(text, Sent, debugSource);
    return true;
}

void ShowReceived(Winsock& socket, const QString& debugSource)
{
    // The data is taken off the socket even when the debug view is off.
    const QByteArray data = socket.GetData();
    if (DebugViewActive())
        AddDebugLine(data, Received, debugSource);
}

}  // namespace ForwardingSocket
