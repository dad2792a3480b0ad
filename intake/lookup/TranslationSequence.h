#pragma once

#include "intake/translations/cTranslate.h"

#include <QtGlobal>
#include <memory>

class EntryPort;

// The translation to try after current (none: the first) for an event of that protocol
// slot: the port's list in order; without a port the default translation once. None
// after the last.
std::shared_ptr<cTranslate> GetNextTranslation(const EntryPort* portObject, qint16 protocolSlot,
                                               const cTranslate* current);
