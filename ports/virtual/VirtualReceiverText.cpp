/*
 * Builds and reads the texts exchanged with the virtual-receiver service. Settings lines become
 * receivers, receivers become request addresses, and replies are sorted by their leading mark and
 * split into rocip100 elements.
 */
#include "ports/virtual/VirtualReceiverText.h"

#include "ports/virtual/cMD5.h"

#include "core/text/StringHelpers.h"
#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

namespace VirtualReceiverText {

namespace {

const QString EventsMark = QStringLiteral("OK:[");
const QString ErrorMark = QStringLiteral("ERROR:");
const QString QueueEmptyMark = QStringLiteral("ERROR: EVENT QUEUE EMPTY");
const QString ElementTag = QStringLiteral("rocip100");
const QString ElementEnd = QStringLiteral("</rocip100>");

// Account names and passwords are ANSI text; the service decodes the escapes back to those bytes.
QString QueryValue(const QString& value)
{
    return QString::fromLatin1(Ansi::Encode(value).toPercentEncoding());
}

}  // namespace

QStringList LinesThatFit(const QStringList& lines)
{
    QStringList fitting;
    qsizetype used = 0;
    // The section ends in one more terminator.
    for (const QString& line : lines) {
        // With two lines of 2047 characters, the first uses 2048 (2049 with the final terminator)
        // and fits. The second brings the count to 4097, past 4096, and stops the loop, so any
        // later shorter lines are dropped too.
        used += line.size() + 1;
        if (used + 1 > SectionRoom)
            break;
        fitting.append(line);
    }
    return fitting;
}

QString CSIDOfLine(const QString& line)
{
    return line.section(u'=', 0, 0).trimmed();
}

cVirtualReceiver ReceiverFromLine(const QString& line)
{
    cVirtualReceiver receiver;
    receiver.m_CSID = CSIDOfLine(line);
    const qsizetype equals = line.indexOf(u'=');
    // Without "=", the whole trimmed line is the CSID, with an empty password and description.
    // "12=pw,Shop" gives CSID "12", password "pw" and description "Shop"; a line without a comma
    // has no description.
    if (equals < 0)
        return receiver;
    const QString rest = line.mid(equals + 1);
    const qsizetype comma = rest.indexOf(u',');
    receiver.m_Password = (comma < 0 ? rest : rest.left(comma)).trimmed();
    if (comma >= 0)
        receiver.m_Description = rest.mid(comma + 1).trimmed();
    return receiver;
}

QString RequestAddress(const QString& base, const cVirtualReceiver& receiver, cMD5& md5, bool maskPass)
{
    const QString event = QString::number(receiver.m_LastEvent);
    const QString pass =
        maskPass ? QStringLiteral("***")
                 : md5.DigestStrToHexStr("CSID" + receiver.m_CSID + "Event" + event + "Pass" + receiver.m_Password).toLower();
    return base + "?csid=" + QueryValue(receiver.m_CSID) + "&event=" + QueryValue(event) + "&pass=" + pass;
}

ReplyKind KindOf(const QString& reply)
{
    // Only the queue-empty error is told apart; other errors are Other.
    if (reply.startsWith(QueueEmptyMark, Qt::CaseInsensitive))
        return ReplyKind::QueueEmpty;
    if (reply.startsWith(EventsMark, Qt::CaseInsensitive))
        return ReplyKind::Events;
    return ReplyKind::Other;
}

qint32 LastEventOf(const QString& reply)
{
    return CLng(Val(reply.mid(EventsMark.size())));
}

QString QueueEmptyDetail(const QString& reply)
{
    return GetField(reply, 1, QStringLiteral(":")).remove(u'\n');
}

QList<Rocip100Event> Rocip100Events(const QString& reply)
{
    QList<Rocip100Event> events;
    QString rest = reply;
    for (;;) {
        const QString element = GetXmlTagValue(rest, ElementTag);
        // An element with empty text also ends the list. Each pass cuts the text after the first
        // closing tag, and a missing closing tag stops the loop after the element just taken.
        if (element.isEmpty())
            break;
        events.append({GetXmlTagValue(element, QStringLiteral("EventCode")), GetXmlTagValue(element, QStringLiteral("site")),
                       GetXmlTagValue(element, QStringLiteral("EventText")), element});
        const qsizetype end = rest.indexOf(ElementEnd, 0, Qt::CaseInsensitive);
        if (end < 0)
            break;
        rest = rest.mid(end + ElementEnd.size());
    }
    return events;
}

}  // namespace VirtualReceiverText
