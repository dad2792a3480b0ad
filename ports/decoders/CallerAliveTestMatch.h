#pragma once

#include "intake/entry/EntryPort.h"
#include "intake/translations/cIDCode.h"
#include "intake/translations/cTranslate.h"

#include <QString>
#include <memory>

// The ID code whose registered telephone number called, among the loaded
// translations that one of the port's protocol slots lists: translations in
// load order, ID codes in file order, only those that accept a call as their
// alive test.
struct CallerAliveTestMatch {
    std::shared_ptr<cTranslate> translation;
    std::shared_ptr<cIDCode> idCode;

    bool Found() const { return idCode != nullptr; }

    static CallerAliveTestMatch Find(const EntryPort& port, const QString& caller);
};
