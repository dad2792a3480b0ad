#pragma once

#include "intake/entry/AlarmEntryArguments.h"
#include "intake/translations/cIDCode.h"
#include "intake/translations/cTranslate.h"

#include "platform/DateValue.h"

#include <memory>

// The call that reports an object's return after its alive test ran out: raised by the
// object's next event (eventCall), with the reset type codes of that event's port.
AlarmEntryArguments AliveTestResetCall(const AlarmEntryArguments& eventCall, const cIDCode& idCode,
                                       const std::shared_ptr<cTranslate>& translation, const DateValue& now);
