/*
 * Computes the reflected CRC-16 with polynomial 0xA001 and start value 0, low bit first; a zero
 * length returns 0.
 */
#include "support/SupportExports.h"

unsigned short CRC16(const unsigned char* data, int length)
{
    unsigned short crc = 0;
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<unsigned short>((crc >> 1) ^ 0xA001) : static_cast<unsigned short>(crc >> 1);
    }
    return crc;
}
