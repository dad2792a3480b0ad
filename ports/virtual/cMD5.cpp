/*
 * Computes MD5 through QCryptographicHash while keeping four state words. MD5Final unpacks the
 * digest into the words, and GetValues packs them back into hex. DigestStrToHexStr runs Init,
 * Update and Final on a string's ANSI bytes, so one object serves any number of digests.
 */
#include "ports/virtual/cMD5.h"

#include "platform/Ansi.h"

namespace {

constexpr std::array<quint32, 4> InitialState{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

}  // namespace

cMD5::cMD5()
{
    MD5Init();
}

QString cMD5::Register(int word) const
{
    // Signed decimal, so a word with its high bit set shows as negative.
    return QString::number(qint32(m_state[size_t(word)]));
}

QString cMD5::RegisterA() const
{
    return Register(0);
}

QString cMD5::RegisterB() const
{
    return Register(1);
}

QString cMD5::RegisterC() const
{
    return Register(2);
}

QString cMD5::RegisterD() const
{
    return Register(3);
}

QString cMD5::DigestStrToHexStr(const QString& SourceString)
{
    MD5Init();
    const QByteArray bytes = Ansi::Encode(SourceString);
    MD5Update(qint32(bytes.size()), bytes);
    MD5Final();
    return GetValues();
}

QString cMD5::GetValues() const
{
    QByteArray bytes;
    for (const quint32 word : m_state)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((word >> shift) & 0xffu));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

void cMD5::MD5Init()
{
    m_hash.reset();
    m_state = InitialState;
    m_byteCount = 0;
}

void cMD5::MD5Final()
{
    const QByteArray digest = m_hash.result();
    for (size_t word = 0; word < m_state.size(); ++word) {
        quint32 value = 0;
        for (int byte = 3; byte >= 0; --byte)
            value = (value << 8) | quint8(digest[qsizetype(word * 4 + size_t(byte))]);
        m_state[word] = value;
    }
}

void cMD5::MD5Update(qint32 InputLen, const QByteArray& InputBuffer)
{
    // A negative length feeds nothing; a length past the buffer feeds the whole buffer.
    const qsizetype count = qBound(qsizetype(0), qsizetype(InputLen), InputBuffer.size());
    m_hash.addData(QByteArrayView(InputBuffer.constData(), count));
    m_byteCount += quint32(count);
}

qint32 cMD5::LongLeftRotate(qint32 value, qint32 bits)
{
    const quint32 pattern = quint32(value);
    const int shift = bits & 31;
    // Only the low five bits count (33 rotates by 1), and 0 returns the value unchanged, avoiding
    // a shift by 32.
    return shift == 0 ? value : qint32((pattern << shift) | (pattern >> (32 - shift)));
}
