/*
 * Turns the comma list of service intervals into menu captions. Each caption is a "logging only"
 * text followed by the interval as days, hours and minutes in language texts.
 */
#include "core/settings/ServiceIntervalCaptions.h"

#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

namespace {

// Text numbers looked up through GetText.
constexpr qint32 LoggingOnlyFor = 603;
constexpr qint32 Day = 604;
constexpr qint32 Days = 605;
constexpr qint32 Hour = 606;
constexpr qint32 Hours = 607;
constexpr qint32 Minute = 608;
constexpr qint32 Minutes = 609;

void AddPart(QString& text, qint32 count, qint32 one, qint32 many)
{
    if (count == 0)
        return;
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    // A count of 1 takes the singular text and any higher count the plural.
    text += QString::number(count) + u' ' + GetText(count > 1 ? many : one);
}

}  // namespace

QString ServiceDurationText(qint32 minutes)
{
    // For example, 1500 minutes gives 1 day, then (1500 - 1440) / 60 = 1 hour and a rest of 0. The
    // minutes part is then skipped, so the text reads as one day and one hour.
    const qint32 days = minutes / 1440;
    const qint32 hours = (minutes - 1440 * days) / 60;
    const qint32 rest = minutes - 1440 * days - 60 * hours;
    QString text;
    AddPart(text, days, Day, Days);
    AddPart(text, hours, Hour, Hours);
    AddPart(text, rest, Minute, Minutes);
    return text;
}

QStringList ServiceIntervalCaptions(const QString& serviceIntervals)
{
    QStringList captions;
    for (int i = 0;; ++i) {
        const QString field = GetField(serviceIntervals, i, QStringLiteral(","));
        // The first empty field ends the list, so in "30,,60" only 30 gets a caption.
        if (field.isEmpty())
            break;
        captions << GetText(LoggingOnlyFor) + u' ' + ServiceDurationText(CLng(Val(field)));
    }
    return captions;
}
