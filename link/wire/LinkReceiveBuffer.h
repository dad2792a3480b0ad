#pragma once

#include "link/wire/StationLinkFrame.h"

#include <QByteArray>
#include <QtGlobal>

// The received bytes of one connection not yet cut into frames. Each frame leaves the buffer
// before it is handled, so a handler that lets events run (and so a nested cut) is safe.
class LinkReceiveBuffer {
public:
    enum class Cut {
        Frame,     // a whole frame was taken out
        NeedMore,  // nothing whole yet; a partial frame waits for its rest
        Oversized  // the next frame announces more than the cap (or a corrupt length)
    };

    // Bytes of whole frames a connection takes from its socket ahead of handling them.
    static constexpr qint64 ReadAhead = 4 * 1024 * 1024;
    // Room for the largest frame and the bytes read ahead behind it: a connection holding more
    // unhandled has a peer sending faster than its frames are handled.
    static constexpr qint64 Cap = StationLinkFrame::HeaderSize + StationLinkFrame::MaxPayload + ReadAhead;

    void Append(const QByteArray& bytes);
    Cut CutFrame(StationLinkFrame& frame);
    // The length the waiting header announces, once it is complete; -1 before.
    qint64 AnnouncedLength() const;
    // A whole frame waits to be cut.
    bool HoldsFrame() const;
    qsizetype Size() const { return m_bytes.size() - m_start; }
    bool Overflows() const { return Size() > Cap; }
    // While false, what the peer sends more is best left in the socket, so that the network
    // holds the peer back: whole frames enough wait, or the next one announces too much.
    bool WantsMore() const;
    void Clear();

private:
    QByteArray m_bytes;
    // Bytes before this were cut already; removed in bulk, so each byte moves a bounded
    // number of times however many small frames one arrival holds.
    qsizetype m_start = 0;
};
