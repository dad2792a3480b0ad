#pragma once

#include "platform/DateValue.h"

#include <QDateTime>
#include <functional>

// The station's one source of "now"; whole seconds, as the platform's Now had.
// Tests replace it to run at a chosen time.
namespace Clock {

DateValue Now();
QDateTime NowDateTime();

// Empty function: back to the real clock.
void SetSource(std::function<QDateTime()> source);

}  // namespace Clock
