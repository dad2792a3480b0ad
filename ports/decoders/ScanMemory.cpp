#include "ports/decoders/ScanMemory.h"

#include <algorithm>

namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// No byte but an ASCII letter has another case that is an ASCII letter, so comparing bytes
// this way finds what a case-insensitive search of the decoded text finds.
qsizetype FindIgnoringCase(const QByteArray& text, const QByteArray& needle, qsizetype from)
{
    const qsizetype length = needle.size();
    const char* bytes = text.constData();
    for (qsizetype at = from; at + length <= text.size(); ++at) {
        qsizetype matched = 0;
        while (matched < length && AsciiLower(bytes[at + matched]) == AsciiLower(needle.at(matched)))
            ++matched;
        if (matched == length)
            return at;
    }
    return -1;
}

}  // namespace

qsizetype ResumableSearch::IndexIn(const QByteArray& text, qsizetype from)
{
    qsizetype searchFrom = from;
    if (m_from <= from) {
        if (m_found >= from)
            return m_found;
        if (m_found < 0)
            searchFrom = std::max(from, m_searchedTo);
    }
    m_from = from;
    m_found = FindIgnoringCase(text, m_needle, searchFrom);
    m_searchedTo = m_found >= 0 ? m_found : std::max(from, text.size() - m_needle.size() + 1);
    return m_found;
}

void ResumableSearch::DropFront(qsizetype count)
{
    // What is left to know lies behind the dropped bytes, or nothing is.
    const bool stillKnown = m_found >= 0 ? m_found >= count : m_searchedTo > count;
    if (!stillKnown) {
        m_from = 0;
        m_found = -1;
        m_searchedTo = 0;
        return;
    }
    m_from = std::max<qsizetype>(0, m_from - count);
    if (m_found >= 0)
        m_found -= count;
    m_searchedTo -= count;
}

ScanMemory::ElementSearch& ScanMemory::ElementNamed(QByteArrayView tag)
{
    for (ElementSearch& element : m_elements) {
        if (element.tag == tag)
            return element;
    }
    const QByteArray name = tag.toByteArray();
    m_elements.push_back(ElementSearch{name, ResumableSearch('<' + name + '>'), ResumableSearch("</" + name + '>')});
    return m_elements.back();
}

void ScanMemory::DropFront(qsizetype count)
{
    for (ElementSearch& element : m_elements) {
        element.start.DropFront(count);
        element.end.DropFront(count);
    }
}
