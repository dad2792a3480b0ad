#pragma once

#include <QByteArray>
#include <QList>

// The link-level test options of the window (check box values, 0 off).
struct LinkOptions {
    int SendDoublePackets = 0;  // Check_SendDoublePackets, TCP only
    int Delay = 0;              // Check_Delay: one byte at a time, 100 ms after each
    int Split = 0;              // Check_Split, TCP only: four pieces
};

// How `SendTcp` and `SendCom` cut their data: the pieces in the order they are
// written, each with its own traffic line. With the byte delay every piece is one byte and
// is followed by a pause.
namespace SendPlan {

constexpr int BytePauseMs = 100;

QList<QByteArray> TcpPieces(const QByteArray& data, const LinkOptions& options);
QList<QByteArray> ComPieces(const QByteArray& data, const LinkOptions& options);

// Four pieces of n bytes each (the last ones shorter or empty), n = length / 4 + 1 rounded
// half to even: 26 bytes give 8, 8, 8, 2; 6 give 2, 2, 2, 0; 10 give 4, 4, 2, 0.
QList<QByteArray> SplitInFour(const QByteArray& data);

}  // namespace SendPlan
