/*
 * Converts text piece by piece so that every line ends in CR LF, carrying two flags from one call
 * to the next.
 */
#include "link/server/CrLfLines.h"

#include <cstring>

void CrLfLines::Append(const char* data, qsizetype size, QByteArray& out)
{
    const char* at = data;
    const char* const end = data + size;
    if (at == end)
        return;
    // An LF that opens this piece finishes a CR that ended the previous piece, so it is dropped
    // rather than doubled.
    if (m_afterCr && *at == '\n')
        ++at;
    m_afterCr = false;
    while (at < end) {
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
        const char* const stop = cr ? cr : end;
        if (stop > at) {
            out.append(at, stop - at);
            m_lineOpen = true;
        }
        if (!cr)
            return;
        out.append("\r\n", 2);
        m_lineOpen = false;
        at = cr + 1;
        // A CR at the end of a piece is remembered. For example, "a\r" followed by "\nb" gives
        // "a\r\nb", not an extra empty line.
        if (at == end) {
            m_afterCr = true;
            return;
        }
        if (*at == '\n')
            ++at;
    }
}

void CrLfLines::End(QByteArray& out)
{
    // Only text written since the last line end gets a closing CR LF; an empty text stays empty.
    if (m_lineOpen)
        out.append("\r\n", 2);
    m_lineOpen = false;
}
