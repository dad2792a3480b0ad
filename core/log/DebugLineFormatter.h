#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The lines of the debug view for one piece of traffic:
// number "0000", blank, time "HH:NN:SS", blank and the source padded or cut to the name
// width, " <- " (received) or " -> " (sent), and at most `room` characters of rendered data.
// Longer data goes on in further lines, each with its own head. The running number goes
// 0 to 9999 and round again, for the formatter's lifetime.
class DebugLineFormatter {
public:
    static constexpr int NumberLimit = 10000;
    static constexpr int MinimumRoom = 20;

    QStringList Format(const QByteArray& data, qint16 direction, const QString& source, int sourceNameWidth,
                       const DateValue& now, int room, bool hex);

    int NextNumber() const { return m_nextNumber; }

    // Bytes as two upper-case hexadecimal digits and a blank; else 32 to 127 as themselves
    // and every other byte as "<code>".
    static QString RenderByte(unsigned char byte, bool hex);
    static QString Prefix(const QString& source, int sourceNameWidth);
    static QString DirectionMark(qint16 direction);
    // The characters of a line before its data.
    static int HeadLength(int sourceNameWidth);
    // The room for data on a line of the given characters, never below 20.
    static int RoomFor(int charactersPerLine, int sourceNameWidth);

private:
    QString Head(const QString& time, const QString& prefix, const QString& mark);

    int m_nextNumber = 0;
};
