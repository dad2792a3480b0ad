/*
 * Reads a PortDisable moment by taking the numbers at fixed places in the text and combining the
 * date and time built from them; IsDisabled compares that moment with the now it is given.
 */
#include "ports/port/PortDisable.h"

#include "platform/ValueConversion.h"

namespace PortDisable {

namespace {

// Positions count from 1.
int NumberAt(const QString& value, int position, int length)
{
    // Position 6 with length 2 takes the sixth and seventh characters.
    return CInt(Val(value.mid(position - 1, length)));
}

}  // namespace

DateValue Moment(const QString& value)
{
    // A text whose leading number is 0 never disables a port.
    if (Val(value) == 0.0)
        return DateValue();
    const DateValue date = DateValue::DateSerial(NumberAt(value, 1, 4), NumberAt(value, 6, 2), NumberAt(value, 9, 2));
    const DateValue time = DateValue::TimeSerial(NumberAt(value, 12, 2), NumberAt(value, 15, 2), NumberAt(value, 18, 2));
    // Date and time serials add up to a single moment.
    const DateValue moment(date.Serial() + time.Serial());
    // Beyond the platform's dates the moment cannot be computed.
    if (moment.Year() < 100 || moment.Year() > 9999)
        return DateValue();
    return moment;
}

bool IsDisabled(const QString& value, const DateValue& now)
{
    const DateValue moment = Moment(value);
    // A zero moment never disables.
    return !moment.IsZero() && moment > now;
}

}  // namespace PortDisable
