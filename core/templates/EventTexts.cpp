/*
 * Caches expanded templates for one event under template, date format and time format together,
 * using a linear search of what was made.
 */
#include "core/templates/EventTexts.h"

#include "core/templates/AlarmTemplate.h"

QString EventTexts::Of(const QString& format, const QString& dateFormat, const QString& timeFormat)
{
    for (const Made& made : m_made) {
        if (made.format == format && made.dateFormat == dateFormat && made.timeFormat == timeFormat)
            return made.text;
    }
    m_made.push_back({format, dateFormat, timeFormat, FormatAlarmTemplate(format, dateFormat, timeFormat, &m_alarm, false)});
    return m_made.back().text;
}
