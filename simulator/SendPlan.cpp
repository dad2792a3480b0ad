/*
 * Cuts outgoing data into the pieces a link writes, applying the test options in a fixed priority.
 * Doubling is applied first, then the byte-by-byte delay, and the four-way split only when there
 * is no delay.
 */
#include "SendPlan.h"

#include <cmath>

namespace SendPlan {

namespace {
QList<QByteArray> Bytewise(const QByteArray& data)
{
    QList<QByteArray> pieces;
    for (const char byte : data)
        pieces.append(QByteArray(1, byte));
    return pieces;
}
}  // namespace

QList<QByteArray> SplitInFour(const QByteArray& data)
{
    // n is at least 1, and qMin clamps each start to the length, so trailing pieces come out
    // empty.
    const auto n = static_cast<qsizetype>(std::nearbyint(data.size() / 4.0 + 1));
    QList<QByteArray> pieces;
    for (int i = 0; i < 4; ++i)
        pieces.append(data.mid(qMin(i * n, data.size()), n));
    return pieces;
}

QList<QByteArray> TcpPieces(const QByteArray& data, const LinkOptions& options)
{
    const QByteArray sent = options.SendDoublePackets != 0 ? data + data : data;
    // The delay takes precedence over Split: with both set, even doubled data goes out one byte at
    // a time.
    if (options.Delay != 0)
        return Bytewise(sent);
    if (options.Split == 0)
        return {sent};
    return SplitInFour(sent);
}

QList<QByteArray> ComPieces(const QByteArray& data, const LinkOptions& options)
{
    if (options.Delay != 0)
        return Bytewise(data);
    return {data};
}

}  // namespace SendPlan
