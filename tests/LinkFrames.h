#pragma once

#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkReceiveBuffer.h"
#include "link/wire/StationLinkFrame.h"
#include "platform/Wait.h"

#include <QList>
#include <QTcpSocket>

// A peer's view of the station link: frames written to and cut from a raw socket.
class LinkPeer {
public:
    explicit LinkPeer(QTcpSocket& socket) : m_socket(socket) {}

    void Send(int code, const QByteArray& payload = {})
    {
        m_socket.write(StationLinkFrame::Build(code, payload));
        m_socket.flush();
    }

    // The next count frames, fewer when the wait ran out.
    QList<StationLinkFrame> Receive(int count, int waitMs = 5000)
    {
        QList<StationLinkFrame> frames;
        Wait::Until(
            [&] {
                m_buffer.Append(m_socket.readAll());
                StationLinkFrame frame;
                while (frames.size() < count && m_buffer.CutFrame(frame) == LinkReceiveBuffer::Cut::Frame)
                    frames.append(frame);
                return frames.size() >= count;
            },
            waitMs);
        return frames;
    }

    // Nothing more arrives within the wait.
    bool Silent(int waitMs = 300) { return Receive(1, waitMs).isEmpty(); }

private:
    QTcpSocket& m_socket;
    LinkReceiveBuffer m_buffer;
};

inline QByteArray LoginPayload(const QString& user, const QString& password)
{
    return PackShortString(user) + PackShortString(password);
}
