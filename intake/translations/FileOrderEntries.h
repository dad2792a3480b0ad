#pragma once

#include <QList>
#include <QtGlobal>

// Entries of a translation file, read in file order; the collection that holds them keeps
// its own indexes up to date as it changes them.
template <typename EntryType>
class FileOrderEntries {
public:
    using Entry = EntryType;

    qsizetype Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    // index from 0
    const Entry& At(qsizetype index) const { return m_entries.at(index); }
    typename QList<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
    typename QList<Entry>::const_iterator end() const { return m_entries.cend(); }

protected:
    QList<Entry> m_entries;
};
