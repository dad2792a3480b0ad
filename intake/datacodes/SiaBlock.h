#pragma once

#include <QString>

// One SIA block as a decoder hands it to the alarm entry: the block letter, then either the
// two-letter event code and the zone (N, then BA, then 01) or, for an ASCII block ("A"),
// free text.
struct SiaBlock {
    QString letter;
    // Empty for an ASCII block.
    QString eventCode;
    QString zone;
    // The text of an ASCII block; empty for the others.
    QString asciiText;

    bool IsAscii() const { return letter == u"A"; }

    static SiaBlock Parse(const QString& code);
};
