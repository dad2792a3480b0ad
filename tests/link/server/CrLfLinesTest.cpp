// Line ends made CR LF over a text taken in two pieces, split at every place.
#include "link/server/CrLfLines.h"

#include <gtest/gtest.h>

namespace {

// Each row's text is fed as two pieces split at every offset from 0 to its size, so the first or
// second piece can be empty. A CR ending the first piece and an LF opening the second must still
// form one line end, and End must close a last line that has none.
TEST(CrLfLines, EveryLineEndsAtCrLfWhereverThePiecesSplit)
{
    // lines is the expected output after End; the "empty" row shows that an empty text gives
    // nothing, not a lone CR LF.
    const struct {
        const char* name;
        QByteArray text;
        QByteArray lines;
    } rows[] = {
        {"empty", "", ""},
        {"one line without an end", "a", "a\r\n"},
        {"CR LF kept", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone CR", "a\rb", "a\r\nb\r\n"},
        {"CR at the end", "a\r", "a\r\n"},
        {"empty lines", "\r\r\n\r", "\r\n\r\n\r\n"},
        {"LF alone stays a byte", "a\nb", "a\nb\r\n"},
        {"LF after a line end", "a\r\n\nb", "a\r\n\nb\r\n"},
        {"only LF", "\n", "\n\r\n"},
    };
    for (const auto& row : rows) {
        for (qsizetype split = 0; split <= row.text.size(); ++split) {
            CrLfLines lines;
            QByteArray out;
            lines.Append(row.text.constData(), split, out);
            lines.Append(row.text.constData() + split, row.text.size() - split, out);
            lines.End(out);
            EXPECT_EQ(out, row.lines) << row.name << " split at " << split;
        }
    }
}

}  // namespace
