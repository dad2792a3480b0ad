/*
 * Writes and reads a held reset event: its event record, then a tail of four fields, then a CRC-16
 * over everything before it. Decode checks the size first, then the checksum, then the record,
 * then that the record's own length field matches the bytes it took. It reads the tail last, which
 * must end exactly where the checksum begins. HeldTailReader reads each tail field only when
 * enough bytes remain, so a short or garbled tail fails instead of reading past the end.
 */
#include "core/events/HeldEventRecord.h"

#include "core/events/EventRecord.h"
#include "core/events/cAlarm.h"
#include "platform/Ansi.h"

#include <QtEndian>

namespace {

constexpr qsizetype HeldChecksumBytes = 2;

template <typename T>
void AppendLittleEndian(QByteArray& bytes, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, sizeof(T));
}

// True is stored as -1 and false as 0; Flag reads any non-zero value as true.
qint16 HeldFlag(bool value)
{
    return value ? -1 : 0;
}

quint16 HeldChecksum(QByteArrayView bytes)
{
    return qChecksum(bytes, Qt::ChecksumIso3309);
}

// The fields after the event record, each read only when the bytes are there.
class HeldTailReader {
public:
    explicit HeldTailReader(QByteArrayView data) : m_data(data) {}

    template <typename T>
    bool Integer(T& value)
    {
        // The remaining bytes are compared with the size, so the position never runs past the
        // data.
        if (m_data.size() - m_position < qsizetype(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(m_data.data() + m_position);
        m_position += sizeof(T);
        return true;
    }
    bool Flag(bool& value)
    {
        qint16 raw = 0;
        if (!Integer(raw))
            return false;
        value = raw != 0;
        return true;
    }
    bool Text(QString& text)
    {
        quint16 length = 0;
        // A length longer than what is left fails, e.g. a length of 10 with 6 bytes before the
        // checksum.
        if (!Integer(length) || m_data.size() - m_position < length)
            return false;
        text = Ansi::Decode(m_data.sliced(m_position, length).toByteArray());
        m_position += length;
        return true;
    }
    bool AtEnd() const { return m_position == m_data.size(); }

private:
    QByteArrayView m_data;
    qsizetype m_position = 0;
};

}  // namespace

namespace HeldEventRecord {

QByteArray Encode(const cAlarm& alarm)
{
    // A held event has no comment yet; should it have one, it is kept whole.
    QByteArray bytes = EventRecord::Encode(alarm, int(alarm.m_SmallComment.size())).bytes;
    AppendLittleEndian<qint16>(bytes, alarm.m_TranslationNumberToUse);
    // Cut to 65535 bytes, so the length fits the quint16 written before it.
    const QByteArray siaCode = Ansi::Encode(alarm.m_SIADataCode).left(0xFFFF);
    AppendLittleEndian<quint16>(bytes, quint16(siaCode.size()));
    bytes.append(siaCode);
    AppendLittleEndian<qint16>(bytes, HeldFlag(alarm.m_TranslationIsOk));
    AppendLittleEndian<qint16>(bytes, HeldFlag(alarm.m_MessageIsFollowedBySpeech));
    // The checksum covers the record and the tail; Decode recomputes it over all but the last two
    // bytes.
    AppendLittleEndian<quint16>(bytes, HeldChecksum(bytes));
    return bytes;
}

Decoded Decode(QByteArrayView data, cAlarm& alarm)
{
    Decoded decoded;
    // Shorter data cannot hold even an empty record and its checksum, and would make the body's
    // length negative.
    if (data.size() < EventRecord::EmptyLength + HeldChecksumBytes) {
        decoded.error = QStringLiteral("%1 bytes are too few for a held event").arg(data.size());
        return decoded;
    }
    const QByteArrayView body = data.first(data.size() - HeldChecksumBytes);
    if (HeldChecksum(body) != qFromLittleEndian<quint16>(data.data() + body.size())) {
        decoded.error = QStringLiteral("the checksum does not match");
        return decoded;
    }
    const EventRecord::Decoded record = EventRecord::Decode(body, alarm);
    if (!record.ok) {
        decoded.error = record.error;
        return decoded;
    }
    // A length field that differs from the bytes decoded means the tail would start in the wrong
    // place.
    if (record.storedLength != record.size) {
        decoded.error = QStringLiteral("the record's length field %1 is not its length %2")
                            .arg(record.storedLength)
                            .arg(record.size);
        return decoded;
    }
    HeldTailReader tail(body.sliced(record.size));
    // Read in the order Encode writes them; AtEnd rejects any bytes left over.
    if (!tail.Integer(alarm.m_TranslationNumberToUse) || !tail.Text(alarm.m_SIADataCode) ||
        !tail.Flag(alarm.m_TranslationIsOk) || !tail.Flag(alarm.m_MessageIsFollowedBySpeech) || !tail.AtEnd()) {
        decoded.error = QStringLiteral("the fields after the record do not fit its length");
        return decoded;
    }
    decoded.ok = true;
    return decoded;
}

}  // namespace HeldEventRecord
