/*
 * Holds received bytes and cuts them into frames from the front. A frame is a code byte followed
 * by a length, high byte first, that fills the rest of the header, and then the payload. m_start
 * marks the bytes already cut, and the used prefix is removed only in bulk.
 */
#include "link/wire/LinkReceiveBuffer.h"

void LinkReceiveBuffer::Append(const QByteArray& bytes)
{
    m_bytes.append(bytes);
}

qint64 LinkReceiveBuffer::AnnouncedLength() const
{
    if (Size() < StationLinkFrame::HeaderSize)
        return -1;
    qint64 length = 0;
    // The bytes after the code byte are read high first to build the announced payload length.
    for (qsizetype i = 1; i < StationLinkFrame::HeaderSize; ++i)
        length = (length << 8) | static_cast<quint8>(m_bytes.at(m_start + i));
    return length;
}

bool LinkReceiveBuffer::HoldsFrame() const
{
    const qint64 length = AnnouncedLength();
    return length >= 0 && Size() >= StationLinkFrame::HeaderSize + length;
}

bool LinkReceiveBuffer::WantsMore() const
{
    // An announced length over the cap stops further reads, so CutFrame reports Oversized instead
    // of the buffer filling up.
    if (AnnouncedLength() > StationLinkFrame::MaxPayload)
        return false;
    // More is wanted while less than ReadAhead is held, or while no whole frame is there yet.
    return Size() < ReadAhead || !HoldsFrame();
}

LinkReceiveBuffer::Cut LinkReceiveBuffer::CutFrame(StationLinkFrame& frame)
{
    const qint64 length = AnnouncedLength();
    if (length < 0)
        return Cut::NeedMore;
    if (length > StationLinkFrame::MaxPayload)
        return Cut::Oversized;
    if (Size() < StationLinkFrame::HeaderSize + length)
        return Cut::NeedMore;
    frame.Code = static_cast<quint8>(m_bytes.at(m_start));
    frame.Payload = m_bytes.mid(m_start + StationLinkFrame::HeaderSize, length);
    m_start += StationLinkFrame::HeaderSize + length;
    // When everything has been cut the buffer is cleared; once at least half has been cut the
    // prefix is removed. With 10 bytes and m_start at 6, the 6 are removed and 4 remain.
    if (m_start == m_bytes.size()) {
        m_bytes.clear();
        m_start = 0;
    } else if (m_start >= m_bytes.size() / 2) {
        m_bytes.remove(0, m_start);
        m_start = 0;
    }
    return Cut::Frame;
}

void LinkReceiveBuffer::Clear()
{
    m_bytes.clear();
    m_start = 0;
}
