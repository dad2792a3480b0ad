#include "intake/fieldrules/TransmitterTime.h"

#include "platform/ValueConversion.h"

#include <optional>

namespace {

// Characters from a 1-based position as a number; none when they are no number.
std::optional<int> NumberAt(const QString& text, int position, int length)
{
    const QString part = text.mid(position - 1, length);
    if (!IsNumeric(part))
        return std::nullopt;
    return CInt(part);
}

}  // namespace

DateValue ParseTransmitterTime(const QString& text, const DateValue& before)
{
    const std::optional<int> year = NumberAt(text, 1, 4);
    const std::optional<int> month = NumberAt(text, 6, 2);
    const std::optional<int> day = NumberAt(text, 9, 2);
    if (!year || !month || !day || *year < 0)
        return before;
    const DateValue date = DateValue::DateSerial(*year, *month, *day);
    // The platform's dates end with the year 9999; a roll-over beyond is no date.
    if (date.Year() > 9999 || date.Year() < 100)
        return before;
    const std::optional<int> hour = NumberAt(text, 12, 2);
    const std::optional<int> minute = NumberAt(text, 15, 2);
    const std::optional<int> second = NumberAt(text, 18, 2);
    if (!hour || !minute || !second)
        return date;
    return date.AddSeconds(double(*hour) * 3600.0 + double(*minute) * 60.0 + double(*second));
}
