/*
 * Keeps every traffic line in a flat list model. Add timestamps each line from the clock (a test
 * clock when one is set), updates the per-direction byte counters and the longest gap from a send
 * to the next receive, formats the line with FormatLine and appends it, dropping the oldest row
 * beyond MaxLines. FormatLine shows bytes as decimal numbers and text as characters, or both as
 * hex pairs.
 */
#include "TrafficLog.h"

#include "platform/Ansi.h"

#include <limits>

namespace {

// Indexed by TrafficDirection, so the order must match the enum values 0 to 3.
const char* const DirectionTags[] = {"TCP Rx ", "TCP Tx ", "COM Rx ", "COM Tx "};

QString HexPair(unsigned char byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

TrafficLog::TrafficLog(QObject* parent) : QAbstractListModel(parent) {}

void TrafficLog::SetClock(std::function<QTime()> clock)
{
    m_clock = std::move(clock);
}

QTime TrafficLog::Now() const
{
    return m_clock ? m_clock() : QTime::currentTime();
}

QString TrafficLog::FormatLine(int direction, const QByteArray& bytes, const QByteArray& text, bool hex,
                               const QTime& time)
{
    QString line;
    for (const char c : bytes) {
        // Unsigned, so a byte such as 0xC8 shows as 200 or C8 and not as a negative number.
        const auto byte = static_cast<unsigned char>(c);
        // Without hex the values stand side by side.
        line += hex ? u' ' + HexPair(byte) : QString::number(byte);
    }
    // Without hex, a byte of 65 shows as A, and a byte of 10 shows as <0A>.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (hex)
            line += u' ' + HexPair(byte);
        else if (byte > 31)
            line += Ansi::ToChar(byte);
        else
            line += u'<' + HexPair(byte) + u'>';
    }
    // A direction outside 0 to 3 is still logged, but under the "TCP Rx " tag.
    const int tag = direction >= TcpReceived && direction <= ComSent ? direction : TcpReceived;
    return QLatin1String(DirectionTags[tag]) + time.toString(QStringLiteral("HH:mm:ss")) + u' ' + line;
}

void TrafficLog::Add(int direction, const QByteArray& bytes, const QByteArray& text)
{
    const QTime now = Now();
    const double seconds = now.msecsSinceStartOfDay() / 1000.0;
    if (direction == TcpReceived) {
        // Measured from the latest send; before any send m_lastSend is 0, so the first receive
        // counts seconds since midnight. Across midnight the gap is negative and never raises the
        // maximum.
        const auto response = static_cast<float>(seconds - m_lastSend);
        if (response > m_longestResponse)
            m_longestResponse = response;
    } else if (direction == TcpSent) {
        m_lastSend = seconds;
    }
    // An unknown direction updates no counter.
    if (direction >= TcpReceived && direction <= ComSent) {
        const qint64 count = qint64(m_byteCounts[direction]) + text.size() + bytes.size();
        // Saturates instead of overflowing the 32-bit counter.
        m_byteCounts[direction] = static_cast<qint32>(qMin<qint64>(count, std::numeric_limits<qint32>::max()));
    }

    const QString line = FormatLine(direction, bytes, text, m_hex, now);
    const int row = static_cast<int>(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.append(line);
    endInsertRows();
    // The row is inserted before the oldest is removed, so the list briefly holds 501 lines.
    if (m_lines.size() > MaxLines) {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_lines.removeFirst();
        endRemoveRows();
    }
    // Emitted after any removal, so the row is always the newest. After the 501st line it is 499.
    emit LineAdded(static_cast<int>(m_lines.size()) - 1);
}

void TrafficLog::ResetCounters()
{
    m_byteCounts.fill(0);
    m_longestResponse = 0;
}

int TrafficLog::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant TrafficLog::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    // The list cuts a long line at its width; the whole line shows as the row's tool tip.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return m_lines.at(index.row());
}
