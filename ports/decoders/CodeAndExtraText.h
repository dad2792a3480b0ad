#pragma once

#include <QString>

// A received text taken apart: its first word (up to the first blank) is the alarm code
// and the rest behind that blank the extra text, or there is no code and the whole text is
// the extra text.
struct CodeAndExtraText {
    QString code;
    QString extraText;

    // A numeric first word is always the code; any other only when anyFirstWordIsCode.
    static CodeAndExtraText SplitFirstWord(const QString& text, bool anyFirstWordIsCode);
};
