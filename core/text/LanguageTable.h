#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// The texts of one language: one pool of all texts and an index of (number, position,
// length) in the order of the file's lines. Lookups walk the index, so the first line of a
// number wins.
class LanguageTable {
public:
    static constexpr int IndexGrowth = 64;

    LanguageTable();

    // Empty again, with room for IndexGrowth entries.
    void Clear();
    // One line of a language file: "number=text". A line without "=" is skipped; the text
    // ends at a second "=" and is kept untrimmed; a part without a number gives number 0.
    void AddLine(const QString& line);
    void AddLines(const QStringList& lines);

    bool Contains(qint32 number) const;
    // "Invalid Text (n)" for a number the table lacks.
    QString Text(qint32 number) const;

    int Count() const { return m_count; }
    int Capacity() const { return int(m_index.size()); }

private:
    struct Entry {
        qint32 number = 0;
        qint32 position = 0;  // from 1 in the pool
        qint32 length = 0;
    };

    const Entry* Find(qint32 number) const;

    QString m_pool;
    std::vector<Entry> m_index;
    int m_count = 0;
};
