/*
 * Sums the byte values of a telegram into a two-byte check, high byte first.
 */
#include "ports/decoders/AdditiveChecksum16.h"

QByteArray AdditiveChecksum16(QByteArrayView bytes)
{
    unsigned sum = 0;
    for (const char byte : bytes)
        sum += static_cast<unsigned char>(byte);
    QByteArray check(2, '\0');
    // For example, bytes summing to 300 give 0x01 then 0x2C (300 / 256 = 1, 300 % 256 = 44).
    check[0] = char((sum / 256) & 0xFF);
    check[1] = char(sum % 256);
    return check;
}
