#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <deque>

// The first place of one needle at or after a position of a port's undecoded text, letters
// compared without regard to case (ASCII). It keeps what its last search found out, so text
// that arrives in many pieces is searched once.
class ResumableSearch {
public:
    explicit ResumableSearch(QByteArray needle) : m_needle(std::move(needle)) {}

    const QByteArray& Needle() const { return m_needle; }
    // -1 when the needle does not begin at or after from.
    qsizetype IndexIn(const QByteArray& text, qsizetype from);
    // count bytes were taken from the front of the text.
    void DropFront(qsizetype count);

private:
    QByteArray m_needle;
    // The first place at or after m_from is m_found; with m_found -1, none begins before
    // m_searchedTo. Both stay true while the text only grows at its end.
    qsizetype m_from = 0;
    qsizetype m_found = -1;
    qsizetype m_searchedTo = 0;
};

// What the passes of a decoder over a port's undecoded text found out, in positions of that
// text. It holds while the text only grows at its end between passes; whoever changes the text
// otherwise forgets it.
struct ScanMemory {
    // The text's size when the last pass ended.
    qsizetype held = 0;

    // The searches for the start and end tags of one XML element.
    struct ElementSearch {
        QByteArray tag;
        ResumableSearch start;
        ResumableSearch end;
    };
    ElementSearch& ElementNamed(QByteArrayView tag);

    // The last pass took count bytes from the front of the text.
    void DropFront(qsizetype count);

private:
    // Few tags, and references to them stay valid as more are added.
    std::deque<ElementSearch> m_elements;
};
