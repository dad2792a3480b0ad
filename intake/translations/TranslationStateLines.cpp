/*
 * Converts ID-code state to and from ";"-separated lines. ParseLastEventsLine reads the field
 * order that FormatLastEventsLine writes: code, last event, next expiry, exceeded flag, service
 * mode, period begin, period end and an optional originator. All times pass through FormatTime and
 * ParseTime with one fixed 14-character pattern.
 */
#include "intake/translations/TranslationStateLines.h"

#include "intake/translations/TranslationFileFormat.h"

#include "platform/DateFormat.h"
#include "platform/ValueConversion.h"

#include <QStringList>

namespace TranslationStateLines {

namespace {

const QString TimePattern = QStringLiteral("YYYYMMDDHHNNSS");

QString Field(const QStringList& fields, qsizetype n)
{
    return n < fields.size() ? fields.at(n) : QString();
}

bool AllDigits(const QString& text)
{
    for (QChar character : text) {
        if (character < u'0' || character > u'9')
            return false;
    }
    return true;
}

}  // namespace

QString FormatTime(const DateValue& time)
{
    return FormatDate(time, TimePattern);
}

DateValue ParseTime(const QString& field)
{
    // A 13-character field, or one holding a space or sign, gives the zero date rather than a
    // partly read time.
    if (field.size() != 14 || !AllDigits(field))
        return DateValue();
    const auto part = [&field](int start, int length) { return field.mid(start, length).toInt(); };
    // The date is built from the digit slices at 0–4, 4–6 and 6–8, the time from 8–10, 10–12 and
    // 12–14, and their serials are added.
    return DateValue(DateValue::DateSerial(part(0, 4), part(4, 2), part(6, 2)).Serial() +
                     DateValue::TimeSerial(part(8, 2), part(10, 2), part(12, 2)).Serial());
}

LastEventsLine ParseLastEventsLine(const QString& line)
{
    const QStringList fields = line.split(u';');
    LastEventsLine parsed;
    parsed.IdCode = Field(fields, 0);
    parsed.LastIncomingEvent = ParseTime(Field(fields, 1));
    parsed.NextAliveTestExpirationTime = ParseTime(Field(fields, 2));
    // The exceeded flag is written as "-1" or "0"; any value other than zero reads as true.
    parsed.AliveTestIntervalHasExceeded = Val(Field(fields, 3)) != 0.0;
    parsed.ServiceMode = TranslationFileFormat::FieldInteger(Field(fields, 4));
    parsed.ServicePeriodBegin = ParseTime(Field(fields, 5));
    parsed.ServicePeriodEnd = ParseTime(Field(fields, 6));
    // A present but empty eighth field still sets the optional, to an empty string, which the
    // loader then matches against entries without an originator.
    if (fields.size() > 7)
        parsed.Originator = fields.at(7);
    return parsed;
}

QString FormatLastEventsLine(const cIDCode& idCode)
{
    QString line = idCode.m_IdCode + u';' + FormatTime(idCode.m_LastIncomingEvent) + u';' +
                   FormatTime(idCode.m_NextAliveTestExpirationTime) + u';' +
                   (idCode.m_AliveTestIntervalHasExceeded ? QStringLiteral("-1") : QStringLiteral("0")) + u';' +
                   QString::number(idCode.m_ServiceMode) + u';' + FormatTime(idCode.m_ServicePeriodBegin) + u';' +
                   FormatTime(idCode.m_ServicePeriodEnd);
    // Codes without an originator keep to seven fields.
    if (!idCode.m_Originator.isEmpty())
        line += u';' + idCode.m_Originator;
    return line;
}

QString FormatServiceOutLine(const cIDCode& idCode)
{
    // Four fields, with no originator.
    return idCode.m_IdCode + u';' + QString::number(idCode.m_ServiceMode) + u';' +
           FormatTime(idCode.m_ServicePeriodBegin) + u';' + FormatTime(idCode.m_ServicePeriodEnd);
}

}  // namespace TranslationStateLines
