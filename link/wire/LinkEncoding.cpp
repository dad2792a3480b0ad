/*
 * Encodes station-link values high byte first and decodes them with a bounds check in front of
 * every read. Fits is the one check all decoders rely on. String and date decoders work on a local
 * position and move pos only once the whole field has been read, so a failed read consumes
 * nothing.
 */
#include "link/wire/LinkEncoding.h"

#include "platform/Ansi.h"

namespace {

// The largest value a Long carries, the high bit staying clear.
constexpr qint64 MaxLong = 0x7FFFFFFF;

bool Fits(const QByteArray& buffer, qsizetype pos, qint64 count)
{
    // Comparing count with size minus pos instead of adding pos and count keeps the test from
    // overflowing for a huge count.
    return pos >= 0 && count >= 0 && pos <= buffer.size() && count <= buffer.size() - pos;
}

quint8 ByteAt(const QByteArray& buffer, qsizetype pos)
{
    return static_cast<quint8>(buffer.at(pos));
}

}  // namespace

QByteArray CodeToChar(int code)
{
    // Only the low byte is kept: 0x141 gives the single byte 0x41.
    return QByteArray(1, static_cast<char>(code & 0xFF));
}

QByteArray IntToBytes(qint64 value)
{
    // Values are cut to 16 bits, so -1 gives FF FF and 0x12345 gives 23 45.
    const quint16 bits = static_cast<quint16>(value & 0xFFFF);
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(bits >> 8);
    bytes[1] = static_cast<char>(bits & 0xFF);
    return bytes;
}

bool LongToBytes(qint64 value, QByteArray& out)
{
    // Negative values and values above MaxLong append nothing, which is what lets LongOrZero fall
    // back to 0.
    if (value < 0 || value > MaxLong)
        return false;
    const quint32 bits = static_cast<quint32>(value);
    out.append(static_cast<char>(bits >> 24));
    out.append(static_cast<char>((bits >> 16) & 0xFF));
    out.append(static_cast<char>((bits >> 8) & 0xFF));
    out.append(static_cast<char>(bits & 0xFF));
    return true;
}

QByteArray LongOrZero(qint64 value)
{
    QByteArray bytes;
    if (!LongToBytes(value, bytes))
        LongToBytes(0, bytes);
    return bytes;
}

QByteArray PackShortString(const QString& text)
{
    // A longer text would wrap its length and put the reader out of step for the rest of the
    // stream; cut, it at least arrives as far as it can.
    const QByteArray bytes = Ansi::Encode(text).left(MaxShortStringBytes);
    return IntToBytes(bytes.size()) + bytes;
}

QByteArray PackLongString(const QByteArray& bytes)
{
    QByteArray packed;
    packed.reserve(bytes.size() + 4);
    LongToBytes(bytes.size(), packed);
    packed.append(bytes);
    return packed;
}

QByteArray PackLongString(const QString& text)
{
    return PackLongString(Ansi::Encode(text));
}

QByteArray PackDateTime(const DateValue& date)
{
    return IntToBytes(date.Year()) + IntToBytes(date.Month()) + IntToBytes(date.Day()) + IntToBytes(date.Hour())
           + IntToBytes(date.Minute()) + IntToBytes(date.Second());
}

bool GetIntFromBytes(const QByteArray& buffer, qsizetype& pos, qint16& value)
{
    if (!Fits(buffer, pos, 2))
        return false;
    // The two bytes are taken as signed: FF FE reads as -2.
    value = static_cast<qint16>((ByteAt(buffer, pos) << 8) | ByteAt(buffer, pos + 1));
    pos += 2;
    return true;
}

bool GetLongFromBytes(const QByteArray& buffer, qsizetype& pos, qint32& value)
{
    // A first byte with its high bit set would be a negative Long, which the encoder never writes,
    // so it is refused as malformed.
    if (!Fits(buffer, pos, 4) || ByteAt(buffer, pos) >= 0x80)
        return false;
    value = static_cast<qint32>((quint32(ByteAt(buffer, pos)) << 24) | (quint32(ByteAt(buffer, pos + 1)) << 16)
                                | (quint32(ByteAt(buffer, pos + 2)) << 8) | quint32(ByteAt(buffer, pos + 3)));
    pos += 4;
    return true;
}

bool GetShortString(const QByteArray& buffer, qsizetype& pos, QString& text)
{
    qsizetype at = pos;
    qint16 length = 0;
    // A negative length is refused, so a short string never holds more than 32767 bytes.
    if (!GetIntFromBytes(buffer, at, length) || length < 0 || !Fits(buffer, at, length))
        return false;
    text = Ansi::Decode(buffer.mid(at, length));
    pos = at + length;
    return true;
}

bool GetLongString(const QByteArray& buffer, qsizetype& pos, QByteArray& bytes)
{
    qsizetype at = pos;
    qint32 length = 0;
    if (!GetLongFromBytes(buffer, at, length) || !Fits(buffer, at, length))
        return false;
    bytes = buffer.mid(at, length);
    pos = at + length;
    return true;
}

bool GetLongString(const QByteArray& buffer, qsizetype& pos, QString& text)
{
    QByteArray bytes;
    if (!GetLongString(buffer, pos, bytes))
        return false;
    text = Ansi::Decode(bytes);
    return true;
}

bool GetDateTimeFromBytes(const QByteArray& buffer, qsizetype& pos, DateValue& date)
{
    // All twelve bytes are checked here, so the six Integer reads below cannot fail and their
    // results are not checked.
    if (!Fits(buffer, pos, 12))
        return false;
    qsizetype at = pos;
    qint16 part[6] = {};
    for (qint16& value : part)
        GetIntFromBytes(buffer, at, value);
    // Other years would come out changed: 0 to 99 fall into 1930 to 2029.
    if (part[0] < FirstCarriedYear || part[0] > LastCarriedYear)
        return false;
    // Hour, minute and second are added as seconds, so hour 24 on the last day of 2029 lands in
    // 2030, and on the last day of 9999 it lands in 10000 and is refused below.
    const DateValue read = DateValue::DateSerial(part[0], part[1], part[2])
                               .AddSeconds(qint64(part[3]) * 3600 + qint64(part[4]) * 60 + part[5]);
    // The other fields roll over into the year; a date rolled out of the years a date can
    // carry would make the next hop refuse the whole record that carries it.
    const int year = read.Year();
    if (year < FirstCarriedYear || year > LastCarriedYear)
        return false;
    date = read;
    // pos moves only after both year checks have passed.
    pos = at;
    return true;
}

bool GetFlagFromBytes(const QByteArray& buffer, qsizetype& pos, bool& flag)
{
    qint16 value = 0;
    if (!GetIntFromBytes(buffer, pos, value))
        return false;
    // Any value other than 0 reads as true, so both -1 and 1 give true.
    flag = value != 0;
    return true;
}
