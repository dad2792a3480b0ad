#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <functional>

// Bytes written as hexadecimal pairs separated by blanks: "02 20 20 54".
inline QByteArray Hex(const char* pairs)
{
    return QByteArray::fromHex(QByteArray(pairs).replace(' ', QByteArray()));
}

// A fixed time for builders that take the clock: 2024-06-01 12:30:45.
inline QDateTime FixedNow()
{
    return QDateTime(QDate(2024, 6, 1), QTime(12, 30, 45));
}

// Draws for the fault injection and the stream, given in advance; 0 once they run out.
inline std::function<double()> ScriptedDraws(QList<double> draws)
{
    auto left = std::make_shared<QList<double>>(std::move(draws));
    return [left] { return left->isEmpty() ? 0.0 : left->takeFirst(); };
}
