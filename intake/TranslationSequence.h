#pragma once

#include "cTranslate.h"

#include <QtGlobal>
#include <memory>

class cPort;

// The translation to try after current (none: the first) for an event of that protocol
// slot: the port's list in order; without a port the default translation once. None
// after the last.
std::shared_ptr<cTranslate> GetNextTranslation(const cPort* portObject, qint16 protocolSlot,
                                               const cTranslate* current);
