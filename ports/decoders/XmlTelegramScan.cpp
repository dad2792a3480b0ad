#include "ports/decoders/XmlTelegramScan.h"

#include "core/text/XmlElement.h"
#include "platform/Ansi.h"

// One character per byte, so positions in the text are positions in the buffer.
XmlTelegramScan::XmlTelegramScan(const QByteArray& buffer) : m_Text(Ansi::Decode(buffer)) {}

std::optional<QString> XmlTelegramScan::TakeNext(QStringView tag)
{
    const std::optional<XmlElement> element = XmlElement::Find(m_Text, tag, m_Taken);
    if (!element)
        return std::nullopt;
    // Up to this element's own end tag: a stray end tag in front must not leave the element
    // behind to be decoded a second time.
    m_Taken = element->end;
    return element->Content(m_Text).toString();
}

void XmlTelegramScan::Finish(QByteArray& buffer, TelegramSink& sink) const
{
    buffer.remove(0, m_Taken);
    if (!m_Reply.isEmpty())
        sink.SendBytes(m_Reply);
}
