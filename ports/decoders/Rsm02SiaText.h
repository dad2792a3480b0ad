#pragma once

#include "intake/entry/AlarmEntryArguments.h"
#include "intake/entry/cTemporaryAppendObject.h"

#include <QList>
#include <QString>

// The SIA text of one RSM-02 telegram: account sections ("#" and up to six
// digits), each with blocks separated by "/" or "_". An ASCII block is "A" and
// free text (PC-8); an event block is an optional qualifier, modifiers (ri01,
// ti12:30), the event code (BA001) and optionally "*", a value and a two-letter
// unit.
class Rsm02SiaText {
public:
    // Text that the parser cannot consume runs the counter up to the limit; a
    // count above DecodeErrorAbove means the text was not understood.
    static constexpr int BlockLimit = 50;
    static constexpr int DecodeErrorAbove = 45;

    struct Result {
        // One deferred alarm entry per block in text order; ASCII blocks carry
        // their text.
        QList<cTemporaryAppendObject> events;
        int blockCount = 0;
    };

    // Control characters that receivers put at the start and behind separators.
    static QString RemoveControlCharacters(const QString& text);

    // The events get the arguments of `common` with their own code, account and
    // modifier. Each character is looked at a bounded number of times.
    static Result Parse(const QString& text, const AlarmEntryArguments& common);
};
