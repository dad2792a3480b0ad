/*
 * Stores "number=text" lines as one growing text pool plus an index of entries; AddLine appends to
 * the pool and records where the text sits, and Find walks the index so Contains and Text share
 * one lookup.
 */
#include "core/text/LanguageTable.h"

#include "core/text/StringHelpers.h"
#include "platform/ValueConversion.h"

LanguageTable::LanguageTable()
{
    Clear();
}

void LanguageTable::Clear()
{
    m_pool.clear();
    // The index is refilled with IndexGrowth blank entries; only the first m_count of them are
    // live.
    m_index.assign(IndexGrowth, Entry());
    m_count = 0;
}

void LanguageTable::AddLine(const QString& line)
{
    if (!line.contains(QLatin1Char('=')))
        return;
    // When full, the index grows by IndexGrowth; resizing may move the entries, so a pointer from
    // Find must not be kept across AddLine.
    if (m_count == Capacity())
        m_index.resize(m_index.size() + IndexGrowth);
    const QString text = GetField(line, 1, QStringLiteral("="));
    Entry& entry = m_index[m_count++];
    entry.number = CLng(Val(GetField(line, 0, QStringLiteral("="))));
    // Positions count from 1: the first text, from "1=Yes", gets position 1 and length 3, and the
    // next text starts at 4.
    entry.position = qint32(m_pool.size()) + 1;
    entry.length = qint32(text.size());
    m_pool += text;
}

void LanguageTable::AddLines(const QStringList& lines)
{
    for (const QString& line : lines)
        AddLine(line);
}

const LanguageTable::Entry* LanguageTable::Find(qint32 number) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_index[i].number == number)
            return &m_index[i];
    }
    return nullptr;
}

bool LanguageTable::Contains(qint32 number) const
{
    return Find(number) != nullptr;
}

QString LanguageTable::Text(qint32 number) const
{
    if (const Entry* entry = Find(number))
        return m_pool.mid(entry->position - 1, entry->length);
    return QStringLiteral("Invalid Text (") + QString::number(number) + QLatin1Char(')');
}
