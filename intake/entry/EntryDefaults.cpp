/*
 * Turns the raw values a caller hands the alarm entry into event defaults: an event time from
 * whatever variant type arrives, a priority from the caller or its port, the stored code text, the
 * line-card suffix and the fields of a confirmation SMS. Each function reads only its arguments;
 * FillConfirmationSMS alone writes, and only into the event it is given.
 */
#include "intake/entry/EntryDefaults.h"

#include "core/events/EventStatus.h"
#include "intake/translations/TranslationFileFormat.h"

#include "core/text/StringHelpers.h"
#include "core/events/cAlarm.h"
#include "intake/entry/EntryPort.h"

#include <QDate>
#include <QDateTime>

namespace EntryDefaults {

std::optional<DateValue> AlarmTimeToDate(const QVariant& alarmTime)
{
    // A DateValue inside the variant is returned as it is; this test comes before the switch
    // because a custom meta type has no case there.
    if (alarmTime.metaType() == QMetaType::fromType<DateValue>())
        return alarmTime.value<DateValue>();
    switch (alarmTime.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime time = alarmTime.toDateTime();
        return time.isValid() ? std::optional(DateValue::FromDateTime(time)) : std::nullopt;
    }
    case QMetaType::QDate: {
        const QDate date = alarmTime.toDate();
        return date.isValid() ? std::optional(DateValue::FromDateTime(date.startOfDay())) : std::nullopt;
    }
    // Numbers are taken as date serial numbers as they stand, with no range check: 45356.5 stays
    // 45356.5.
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return DateValue(alarmTime.toDouble());
    // Three readings are tried in order: ISO date-time, then "yyyy-MM-dd HH:mm:ss", then an ISO
    // date alone at the start of its day.
    case QMetaType::QString: {
        const QString text = alarmTime.toString().trimmed();
        QDateTime time = QDateTime::fromString(text, Qt::ISODate);
        if (!time.isValid())
            time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!time.isValid())
            time = QDate::fromString(text, Qt::ISODate).startOfDay();
        return time.isValid() ? std::optional(DateValue::FromDateTime(time)) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> CallerPrio(qint16 defaultPrio, const EntryPort* port)
{
    // A caller priority of 0 or more wins over the port's: -1 with a port priority of 2 gives "2",
    // and -1 without a port gives none.
    if (defaultPrio >= 0)
        return QString::number(defaultPrio);
    if (port == nullptr || port->m_DefaultPrio < 0)
        return std::nullopt;
    return QString::number(port->m_DefaultPrio);
}

QString StoredCodeText(const QString& alarmCode, const QString& extraText)
{
    QString text = extraText.isEmpty() ? alarmCode
                                       : TranslationFileFormat::TrimBlanks(alarmCode + u' ' + extraText);
    // replace changes text in place and returns it, so code "E130" with extra text "zone;2" is
    // stored as "E130 zone:2".
    return text.replace(u';', u':');
}

QString WithLineCard(const QString& text, const QString& lineCardNumber)
{
    if (lineCardNumber.isEmpty())
        return text;
    return text + QStringLiteral(" (") + lineCardNumber + u')';
}

void FillConfirmationSMS(cAlarm& alarm, const QString& fields, const EntryPort* port, const QString& confirmationText)
{
    // Indexes 0, 1, 3 and 4 are read; index 2 is not used.
    const QString separator = QStringLiteral("|");
    alarm.m_Status = EventStatus::ResetOrClosed;
    alarm.m_AlarmCodeToStore = GetField(fields, 0, separator);
    alarm.m_ProtocolType = GetField(fields, 1, separator);
    alarm.m_TranslatedTypeCode = GetField(fields, 3, separator);
    alarm.m_TranslatedIDCode = GetField(fields, 4, separator);
    alarm.m_ExtraText = confirmationText;
    // Without a port the translated priority keeps whatever the event held before.
    if (port != nullptr)
        alarm.m_TranslatedPrio = QString::number(port->m_DefaultCorvaneAckSMSPrio);
}

}  // namespace EntryDefaults
