/*
 * Keeps the ID-code indexes and the reset index in step with the entry list held by the base
 * class. Append adds one entry to indexes that are already valid, at its position. RemoveAt and
 * Clear invalidate the indexes as a whole. Each lookup first rebuilds whatever is invalid,
 * scanning in file order so that first-entry results equal a linear search. Every change
 * invalidates the reset index, since any entry may carry a reset code.
 */
#include "intake/translations/IDCodeCollection.h"

#include <algorithm>

void IDCodeCollection::Append(Entry entry)
{
    m_entries.append(std::move(entry));
    // Invalid indexes are left alone, and the next lookup rebuilds them including this entry.
    if (m_indexesValid)
        AddToIndexes(m_entries.size() - 1);
    m_resetIndexValid = false;
}

void IDCodeCollection::RemoveAt(qsizetype index)
{
    m_entries.removeAt(index);
    // Every later position moves; rebuilt on the next lookup, so a run of removals costs one build.
    m_indexesValid = false;
    m_resetIndexValid = false;
}

void IDCodeCollection::Clear()
{
    m_entries.clear();
    m_indexesValid = false;
    m_resetIndexValid = false;
}

qsizetype IDCodeCollection::IndexOf(const QString& idCode, const QString& originator) const
{
    BuildIndexes();
    return m_firstByCodeAndOriginator.value(std::pair(idCode, originator), -1);
}

qsizetype IDCodeCollection::IndexOfCode(const QString& idCode) const
{
    BuildIndexes();
    return m_firstByCode.value(idCode, -1);
}

QList<qsizetype> IDCodeCollection::IndexesOfCode(const QString& idCode) const
{
    BuildIndexes();
    QList<qsizetype> positions = m_allByCode.values(idCode);
    // QMultiHash::values gives no file order, so the positions are sorted; entries at 7, 2 and 5
    // come back as 2, 5, 7.
    std::sort(positions.begin(), positions.end());
    return positions;
}

void IDCodeCollection::BuildIndexes() const
{
    if (m_indexesValid)
        return;
    m_firstByCodeAndOriginator.clear();
    m_firstByCode.clear();
    m_allByCode.clear();
    m_firstByCodeAndOriginator.reserve(m_entries.size());
    m_firstByCode.reserve(m_entries.size());
    m_allByCode.reserve(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        AddToIndexes(i);
    m_indexesValid = true;
}

void IDCodeCollection::AddToIndexes(qsizetype index) const
{
    const cIDCode& entry = *m_entries.at(index);
    const std::pair<QString, QString> key(entry.m_IdCode, entry.m_Originator);
    // Only the first position of a key is kept, so a later duplicate never replaces it. This holds
    // because positions are added in rising order.
    if (!m_firstByCodeAndOriginator.contains(key))
        m_firstByCodeAndOriginator.insert(key, index);
    if (!m_firstByCode.contains(entry.m_IdCode))
        m_firstByCode.insert(entry.m_IdCode, index);
    m_allByCode.insert(entry.m_IdCode, index);
}

QList<qsizetype> IDCodeCollection::IndexesResetBy(const QString& upperIdCode) const
{
    BuildResetIndex();
    return m_byResetCode.value(upperIdCode);
}

void IDCodeCollection::BuildResetIndex() const
{
    if (m_resetIndexValid)
        return;
    m_byResetCode.clear();
    // Built in file order, so every list is in file order.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QString& resetIdCode = m_entries.at(i)->m_ResetIdCode;
        if (!resetIdCode.isEmpty())
            m_byResetCode[resetIdCode.toUpper()].append(i);
    }
    m_resetIndexValid = true;
}
