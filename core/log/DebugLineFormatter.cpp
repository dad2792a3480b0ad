/*
 * Turns traffic bytes into numbered debug-view lines. Format renders each byte with RenderByte and
 * starts a new line when the next piece would take the data past room. Head stamps each finished
 * line with the next running number, so the number goes up once per output line, not once per
 * call.
 */
#include "core/log/DebugLineFormatter.h"

#include "platform/DateFormat.h"

#include <algorithm>

QString DebugLineFormatter::RenderByte(unsigned char byte, bool hex)
{
    if (hex)
        return QStringLiteral("%1 ").arg(uint(byte), 2, 16, QLatin1Char('0')).toUpper();
    if (byte >= 32 && byte <= 127)
        return QString(QLatin1Char(char(byte)));
    // E.g. byte 13 gives "<13>".
    return QLatin1Char('<') + QString::number(byte) + QLatin1Char('>');
}

QString DebugLineFormatter::Prefix(const QString& source, int sourceNameWidth)
{
    const int width = std::max(sourceNameWidth, 0);
    // Width 6 and source "CORVANE" give " CORVAN"; a negative width gives the leading blank alone.
    return QLatin1Char(' ') + source.left(width).leftJustified(width, QLatin1Char(' '));
}

QString DebugLineFormatter::DirectionMark(qint16 direction)
{
    // Any direction other than 2 is shown as received.
    return direction == 2 ? QStringLiteral(" -> ") : QStringLiteral(" <- ");
}

int DebugLineFormatter::HeadLength(int sourceNameWidth)
{
    // "0000 " + "HH:NN:SS" + prefix + mark
    return 5 + 8 + int(Prefix(QString(), sourceNameWidth).size()) + 4;
}

int DebugLineFormatter::RoomFor(int charactersPerLine, int sourceNameWidth)
{
    // E.g. width 6: the head is 5 + 8 + 7 + 4 = 24, so 80 characters leave 56; 40 characters would
    // leave 16, which is raised to 20.
    return std::max(charactersPerLine - HeadLength(sourceNameWidth), int(MinimumRoom));
}

QString DebugLineFormatter::Head(const QString& time, const QString& prefix, const QString& mark)
{
    const QString head = QStringLiteral("%1 ").arg(m_nextNumber, 4, 10, QLatin1Char('0')) + time + prefix + mark;
    // After 9999 the number goes back to 0.
    m_nextNumber = (m_nextNumber + 1) % NumberLimit;
    return head;
}

QStringList DebugLineFormatter::Format(const QByteArray& data, qint16 direction, const QString& source,
                                       int sourceNameWidth, const DateValue& now, int room, bool hex)
{
    room = std::max(room, int(MinimumRoom));
    const QString time = FormatDate(now, QStringLiteral("HH:NN:SS"));
    const QString prefix = Prefix(source, sourceNameWidth);
    const QString mark = DirectionMark(direction);
    QStringList lines;
    QString part;
    for (char byte : data) {
        const QString piece = RenderByte(static_cast<unsigned char>(byte), hex);
        // A piece is never split, and each line takes at least one piece; with hex and room 20 a
        // line holds 6 bytes (18 characters).
        if (!part.isEmpty() && part.size() + piece.size() > room) {
            lines.append(Head(time, prefix, mark) + part);
            part.clear();
        }
        part += piece;
    }
    // Empty data gives no lines and uses no number.
    if (!part.isEmpty())
        lines.append(Head(time, prefix, mark) + part);
    return lines;
}
