#pragma once

#include "intake/translations/FileOrderEntries.h"
#include "intake/translations/cTypeCode.h"

#include <QHash>
#include <QString>
#include <memory>

// The type codes of one translation in file order. A lookup gives the first entry of a code,
// as a walk in file order would, through an index kept with the entries: an event must not
// cost more with a longer type-code file. Entries are read-only once in, so the index cannot
// go stale; a changed file is read into the collection anew.
class TypeCodeCollection : public FileOrderEntries<std::shared_ptr<const cTypeCode>> {
public:
    void Append(Entry entry);
    void Clear();

    // The first entry whose type code equals typeCode exactly (case matters); null when none.
    const cTypeCode* Find(const QString& typeCode) const;

private:
    QHash<QString, qsizetype> m_firstByCode;
};
