#include "ports/decoders/XmlTelegramScan.h"

#include "platform/Ansi.h"

XmlTelegramScan::XmlTelegramScan(const QByteArray& buffer, ScanMemory& memory) : m_Buffer(buffer), m_Memory(memory)
{
    // Shorter than the last pass left it: the memory is of another text.
    if (m_Memory.held > buffer.size())
        m_Memory = ScanMemory();
}

std::optional<QString> XmlTelegramScan::TakeNext(QByteArrayView tag)
{
    ScanMemory::ElementSearch& element = m_Memory.ElementNamed(tag);
    const qsizetype start = element.start.IndexIn(m_Buffer, m_Taken);
    if (start < 0)
        return std::nullopt;
    const qsizetype contentStart = start + element.start.Needle().size();
    const qsizetype contentEnd = element.end.IndexIn(m_Buffer, contentStart);
    if (contentEnd < 0)
        return std::nullopt;
    // Up to this element's own end tag: a stray end tag in front must not leave the element
    // behind to be decoded a second time.
    m_Taken = contentEnd + element.end.Needle().size();
    // One character per byte, so positions in the text are positions in the buffer.
    return Ansi::Decode(m_Buffer.mid(contentStart, contentEnd - contentStart));
}

void XmlTelegramScan::Finish(QByteArray& buffer, TelegramSink& sink)
{
    buffer.remove(0, m_Taken);
    m_Memory.DropFront(m_Taken);
    m_Memory.held = buffer.size();
    if (!m_Reply.isEmpty())
        sink.SendBytes(m_Reply);
}
