#pragma once

#include <QByteArray>

// A text's lines, ending at CR LF or at a lone CR, each made to end at CR LF; taken a piece
// at a time, so a CR LF split between two pieces is still one line end.
class CrLfLines {
public:
    void Append(const char* data, qsizetype size, QByteArray& out);
    // A last line without an end gets one.
    void End(QByteArray& out);

private:
    bool m_afterCr = false;
    bool m_lineOpen = false;
};
