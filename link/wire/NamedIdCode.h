#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>

class cIDCode;
class cTranslate;

// An ID code named in a station-link payload by its translation's name and its code, both
// matched exactly; the first translation of that name and its first such code win. Both ends
// apply alive-test restarts and service modes to it the same way.
struct NamedIdCode {
    std::shared_ptr<cTranslate> translation;
    // None when the translation or the code is not held.
    std::shared_ptr<cIDCode> idCode;

    // Reads the two names at pos; false when they are cut short or malformed.
    static bool Read(const QByteArray& payload, qsizetype& pos, NamedIdCode& named);

    // The alive test starts again from now and is no longer exceeded.
    void RestartAliveTest() const;
    void SetServiceMode(qint16 mode, const DateValue& begin, const DateValue& end) const;
};
