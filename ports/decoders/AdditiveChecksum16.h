#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The sum of the byte values, high byte first. RSM-02 telegrams cover at most
// 253 bytes, so the sum never leaves 16 bits.
QByteArray AdditiveChecksum16(QByteArrayView bytes);
