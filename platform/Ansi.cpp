#include "platform/Ansi.h"

#include <array>

namespace {

// Bytes 0x80-0x9F; every other byte is the code point of the same number. The five
// unassigned bytes keep their C1 code points so that no byte is lost.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> MakeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControlRange[i];
    return table;
}

constexpr std::array<char16_t, 256> ByteToChar = MakeTable();

constexpr unsigned char Unmappable = '?';

// Only the 32 bytes 0x80-0x9F need a search; everything else maps by number.
unsigned char ByteOf(char16_t unicode)
{
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return static_cast<unsigned char>(unicode);
    for (int i = 0; i < 32; ++i) {
        if (HighControlRange[i] == unicode)
            return static_cast<unsigned char>(0x80 + i);
    }
    return Unmappable;
}

}  // namespace

namespace Ansi {

QChar ToChar(unsigned char byte)
{
    return QChar(ByteToChar[byte]);
}

unsigned char ToByte(QChar character)
{
    return ByteOf(character.unicode());
}

QString Decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(ByteToChar[static_cast<unsigned char>(byte)]);
    return text;
}

QByteArray Encode(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in != end) {
        // A character beyond the 16-bit range is one character: one '?', not two.
        if (in->isHighSurrogate() && in + 1 != end && (in + 1)->isLowSurrogate())
            ++in;
        *out++ = static_cast<char>(ByteOf(in->unicode()));
        ++in;
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

}  // namespace Ansi
