/*
 * Converts one event to and from its record bytes and back. FirstTexts and LaterTexts list the
 * record's text fields in order, and both Encode and Decode walk them, so reordering either table
 * changes the layout for writing and reading alike. Encode encodes every text, cuts them all to
 * one common length when they would overflow MaxLength, and writes the fields through Writer,
 * whose Take puts the total size into the leading placeholder. Decode reads the same fields
 * through Reader, which stops at the first field that runs past the data and names it. It then
 * refuses records holding an invalid date and strips the blanks around the comment.
 */
#include "core/events/EventRecord.h"

#include "core/events/cAlarm.h"
#include "platform/Ansi.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace {

// The field's name appears only in Reader's error message.
struct TextField {
    QString cAlarm::*member;
    const char* name;
};

// Texts between ArrivedTime and SentToCorvane, in record order.
constexpr std::array<TextField, 17> FirstTexts = {{
    {&cAlarm::m_AlarmCodeToStore, "AlarmCodeToStore"},
    {&cAlarm::m_AlarmCode, "AlarmCode"},
    {&cAlarm::m_ExtraText, "ExtraText"},
    {&cAlarm::m_TranslatedPrio, "TranslatedPrio"},
    {&cAlarm::m_TranslatedTypeCode, "TranslatedTypeCode"},
    {&cAlarm::m_TranslatedIDCode, "TranslatedIDCode"},
    {&cAlarm::m_TranslatedMapName, "TranslatedMapName"},
    {&cAlarm::m_TranslationFile, "TranslationFile"},
    {&cAlarm::m_ResetTypeCode, "ResetTypeCode"},
    {&cAlarm::m_Prio, "Prio"},
    {&cAlarm::m_TypeCode, "TypeCode"},
    {&cAlarm::m_IdCode, "IdCode"},
    {&cAlarm::m_ProtocolType, "ProtocolType"},
    {&cAlarm::m_SIAStatus, "SIAStatus"},
    {&cAlarm::m_SIAAddress, "SIAAddress"},
    {&cAlarm::m_SIAModifier, "SIAModifier"},
    {&cAlarm::m_User, "User"},
}};

// Texts after the fixed-width comment.
constexpr std::array<TextField, 5> LaterTexts = {{
    {&cAlarm::m_Originator, "Originator"},
    {&cAlarm::m_PortDescription, "PortDescription"},
    {&cAlarm::m_Customer, "Customer"},
    {&cAlarm::m_LineCardNumber, "LineCardNumber"},
    {&cAlarm::m_ResetIdCode, "ResetIdCode"},
}};

// 17 + 5 + 1 = 23 slots; Encode fills them in table order with ObjectInformation last, and Encode
// relies on that order when writing.
constexpr int TextCount = int(FirstTexts.size() + LaterTexts.size()) + 1;  // + ObjectInformation
// The most a 16-bit length prefix can count; Encode clamps commentWidth to it.
constexpr int MaxTextBytes = 0xFFFF;

class Writer {
public:
    explicit Writer(int reserve) { m_bytes.reserve(reserve); }

    template <typename T>
    void Integer(T value)
    {
        char buffer[sizeof(T)];
        qToLittleEndian(value, buffer);
        m_bytes.append(buffer, sizeof(T));
    }
    // True is written as -1, while Reader takes any nonzero value as true.
    void Flag(bool value) { Integer<qint16>(value ? -1 : 0); }
    // The serial's bit pattern goes out unchanged as 8 bytes, and Reader::Date bit_casts it back.
    void Date(const DateValue& date) { Integer(std::bit_cast<quint64>(date.Serial())); }
    // The prefix is cast to 16 bits, so callers keep bytes within 65535; Encode's budget and clamp
    // do so.
    void Text(const QByteArray& bytes)
    {
        Integer<quint16>(quint16(bytes.size()));
        m_bytes.append(bytes);
    }
    void Zeros(int count) { m_bytes.append(count, '\0'); }

    // Overwrites the first four bytes, so the record must begin with the qint32 placeholder that
    // Encode writes.
    QByteArray Take()
    {
        qToLittleEndian<qint32>(qint32(m_bytes.size()), m_bytes.data());
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
};

// A cursor over the data: every read first asks Need, so a failed read leaves the position where
// it was and keeps the reason in m_error.
class Reader {
public:
    explicit Reader(QByteArrayView data) : m_data(data) {}

    template <typename T>
    bool Integer(T& value, const char* field)
    {
        if (!Need(sizeof(T), field))
            return false;
        value = qFromLittleEndian<T>(m_data.data() + m_position);
        m_position += sizeof(T);
        return true;
    }
    bool Flag(bool& value, const char* field)
    {
        qint16 raw = 0;
        if (!Integer(raw, field))
            return false;
        value = raw != 0;
        return true;
    }
    bool Date(DateValue& date, const char* field)
    {
        quint64 raw = 0;
        if (!Integer(raw, field))
            return false;
        date = DateValue(std::bit_cast<double>(raw));
        return true;
    }
    // The length prefix is checked against the remaining bytes before decoding; width reports the
    // byte count, which Decode uses as the stored comment width.
    bool Text(QString& text, const char* field, int* width = nullptr)
    {
        quint16 length = 0;
        if (!Integer(length, field) || !Need(length, field))
            return false;
        text = Ansi::Decode(QByteArray::fromRawData(m_data.data() + m_position, length));
        m_position += length;
        if (width)
            *width = length;
        return true;
    }
    bool Skip(qsizetype count, const char* field)
    {
        if (!Need(count, field))
            return false;
        m_position += count;
        return true;
    }

    qsizetype Position() const { return m_position; }
    const QString& Error() const { return m_error; }

private:
    // For example, 6 bytes left and a date needing 8 fails, and the message names the field and
    // byte position.
    bool Need(qsizetype count, const char* field)
    {
        if (m_data.size() - m_position >= count)
            return true;
        m_error = QStringLiteral("the record ends after the end of the data (field %1 at byte %2 needs %3 bytes, %4 left)")
                      .arg(QLatin1String(field))
                      .arg(m_position)
                      .arg(count)
                      .arg(m_data.size() - m_position);
        return false;
    }

    QByteArrayView m_data;
    qsizetype m_position = 0;
    QString m_error;
};

// The largest per-text length that lets all texts fit into budget bytes.
qsizetype LengthCap(const std::array<QByteArray, TextCount>& texts, qsizetype budget)
{
    qsizetype low = 0;
    qsizetype high = 0;
    for (const QByteArray& text : texts)
        high = std::max(high, text.size());
    auto fits = [&](qsizetype cap) {
        qsizetype total = 0;
        for (const QByteArray& text : texts)
            total += std::min(text.size(), cap);
        return total <= budget;
    };
    while (low < high) {
        // Rounding up makes low = middle always advance, so the loop ends. With texts of 10, 4 and
        // 1 bytes and a budget of 9: cap 4 totals 4+4+1 = 9 and fits, cap 5 totals 10 and does
        // not, so the result is 4.
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Why the first of the record's dates that no list or sort could take is refused; empty when
// all are dates.
QString RefusedDate(const cAlarm& alarm)
{
    // Checked in this order, so the error names the first of these three that is invalid.
    const std::pair<const DateValue&, const char*> dates[] = {
        {alarm.m_TimeStamp, "TimeStamp"}, {alarm.m_AckedTime, "AckedTime"}, {alarm.m_ArrivedTime, "ArrivedTime"}};
    for (const auto& [date, name] : dates) {
        if (!date.IsValid())
            return QStringLiteral("the field %1 holds no date (%2)")
                .arg(QLatin1String(name), QString::number(date.Serial(), 'g', 17));
    }
    return QString();
}

QByteArray FixedWidth(const QString& comment, int width)
{
    // Cut to width characters and then to width bytes; shorter results are padded with blanks, so
    // width 5 and "ab" give "ab   ".
    QByteArray bytes = Ansi::Encode(comment.left(width));
    bytes.truncate(width);
    if (bytes.size() < width)
        bytes.append(width - bytes.size(), ' ');
    return bytes;
}

}  // namespace

namespace EventRecord {

Encoded Encode(const cAlarm& alarm, int commentWidth)
{
    // Negative widths become 0, so the budget and reserve below never use a negative width.
    commentWidth = std::clamp(commentWidth, 0, MaxTextBytes);
    std::array<QByteArray, TextCount> texts;
    int index = 0;
    for (const TextField& field : FirstTexts)
        texts[index++] = Ansi::Encode(alarm.*field.member);
    for (const TextField& field : LaterTexts)
        texts[index++] = Ansi::Encode(alarm.*field.member);
    texts[index] = Ansi::Encode(alarm.m_ObjectInformation);

    Encoded encoded;
    qsizetype textBytes = 0;
    for (const QByteArray& text : texts)
        textBytes += text.size();
    // Bytes left for the 23 texts: with width 40 that is 10000 - 91 - 40 = 9869. Only when they
    // exceed it are all texts cut to LengthCap's common length.
    const qsizetype budget = std::max<qsizetype>(0, MaxLength - EmptyLength - commentWidth);
    if (textBytes > budget) {
        const qsizetype cap = LengthCap(texts, budget);
        for (QByteArray& text : texts)
            text.truncate(cap);
        encoded.textsCut = true;
    }

    Writer record(EmptyLength + commentWidth + int(std::min(textBytes, budget)));
    // Placeholder for Take. With every text empty and width 0 the fields total 32 + 34 + 2 + 1 + 2
    // + 10 + 4 + 2 + 4 = 91 bytes, which is EmptyLength.
    record.Integer<qint32>(0);
    record.Integer<qint16>(alarm.m_Status);
    record.Flag(alarm.m_Repeated);
    record.Date(alarm.m_TimeStamp);
    record.Date(alarm.m_AckedTime);
    record.Date(alarm.m_ArrivedTime);
    index = 0;
    for (size_t i = 0; i < FirstTexts.size(); ++i)
        record.Text(texts[index++]);
    record.Flag(alarm.m_SentToCorvane);
    // One reserved byte, matched by Skip(1) in Decode.
    record.Zeros(1);
    record.Text(FixedWidth(alarm.m_SmallComment, commentWidth));
    for (size_t i = 0; i < LaterTexts.size(); ++i)
        record.Text(texts[index++]);
    record.Integer<qint32>(alarm.m_AlarmId);
    record.Text(texts[index]);
    // Four reserved trailing bytes, matched by Skip(4).
    record.Zeros(4);
    encoded.bytes = record.Take();
    return encoded;
}

Decoded Decode(QByteArrayView data, cAlarm& alarm)
{
    Decoded decoded;
    Reader record(data);
    // The && chain stops at the first failing read, so record.Error() describes that field alone.
    bool ok = record.Integer(decoded.storedLength, "length") && record.Integer(alarm.m_Status, "Status")
              && record.Flag(alarm.m_Repeated, "Repeated") && record.Date(alarm.m_TimeStamp, "TimeStamp")
              && record.Date(alarm.m_AckedTime, "AckedTime") && record.Date(alarm.m_ArrivedTime, "ArrivedTime");
    for (size_t i = 0; ok && i < FirstTexts.size(); ++i)
        ok = record.Text(alarm.*FirstTexts[i].member, FirstTexts[i].name);
    QString comment;
    ok = ok && record.Flag(alarm.m_SentToCorvane, "SentToCorvane") && record.Skip(1, "reserved")
         && record.Text(comment, "SmallComment", &decoded.commentWidth);
    for (size_t i = 0; ok && i < LaterTexts.size(); ++i)
        ok = record.Text(alarm.*LaterTexts[i].member, LaterTexts[i].name);
    ok = ok && record.Integer(alarm.m_AlarmId, "AlarmId")
         && record.Text(alarm.m_ObjectInformation, "ObjectInformation") && record.Skip(4, "reserved");
    if (!ok) {
        decoded.error = record.Error();
        return decoded;
    }
    // Taken from the bytes actually read, not from storedLength; it is set before the date check
    // so a refused record still tells where the next one starts.
    decoded.size = qint32(record.Position());
    // The record's bytes are sound, so whoever reads on finds the next record behind it.
    if (const QString refused = RefusedDate(alarm); !refused.isEmpty()) {
        decoded.error = refused;
        return decoded;
    }
    // Only blanks pad the comment, so only blanks come off.
    qsizetype first = 0;
    qsizetype last = comment.size();
    while (first < last && comment[first] == u' ')
        ++first;
    while (last > first && comment[last - 1] == u' ')
        --last;
    alarm.m_SmallComment = comment.mid(first, last - first);
    decoded.ok = true;
    return decoded;
}

// Missing bytes stay zero: a 2-byte read gives those two bytes as the low half.
qint32 LengthAt(QByteArrayView data)
{
    char bytes[4] = {0, 0, 0, 0};
    // An empty read has no data pointer at all.
    if (!data.isEmpty())
        std::memcpy(bytes, data.data(), size_t(std::min<qsizetype>(4, data.size())));
    return qFromLittleEndian<qint32>(bytes);
}

}  // namespace EventRecord
