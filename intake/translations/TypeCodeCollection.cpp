#include "intake/translations/TypeCodeCollection.h"

void TypeCodeCollection::Append(Entry entry)
{
    // A code that repeats an earlier one keeps its entry, but the earlier one is found.
    if (!m_firstByCode.contains(entry->m_TypeCode))
        m_firstByCode.insert(entry->m_TypeCode, m_entries.size());
    m_entries.append(std::move(entry));
}

void TypeCodeCollection::Clear()
{
    m_entries.clear();
    m_firstByCode.clear();
}

const cTypeCode* TypeCodeCollection::Find(const QString& typeCode) const
{
    const auto found = m_firstByCode.constFind(typeCode);
    return found == m_firstByCode.cend() ? nullptr : m_entries.at(*found).get();
}
