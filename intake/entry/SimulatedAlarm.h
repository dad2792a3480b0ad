#pragma once

#include "intake/entry/AlarmEntryArguments.h"
#include "platform/DateValue.h"

#include <array>
#include <functional>

// A random test event for the alarm entry: protocol "P100", "Robofon" or "GSM", priority 1
// to 3, and an eight-character code "1137" + 1-8 + 1-3 + "1" + 1-8.
namespace SimulatedAlarm {

// draws: five numbers, each at least 0 and below 1, in the order they were drawn.
AlarmEntryArguments Arguments(const DateValue& now, const std::array<double, 5>& draws);

// Draws fresh numbers from the platform's generator, takes the present time and enters the
// events one after the other.
void Enter(int count);

}  // namespace SimulatedAlarm
