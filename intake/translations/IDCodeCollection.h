#pragma once

#include "intake/translations/FileOrderEntries.h"
#include "intake/translations/cIDCode.h"

#include <QHash>
#include <QMultiHash>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

// The ID codes of one translation in file order. Lookups give the first entry in that
// order, as a scan would, but through indexes built on first use: translations hold
// a hundred thousand codes. An entry's m_IdCode and m_Originator must be set before it is
// appended and not changed while it is in the collection; after m_ResetIdCode of entries
// in it changed, ResetIdCodesChanged() must be called.
class IDCodeCollection : public FileOrderEntries<std::shared_ptr<cIDCode>> {
public:
    void Append(Entry entry);
    void RemoveAt(qsizetype index);
    void Clear();

    // Position (from 0) of the first entry with this ID code and originator; -1 when none.
    qsizetype IndexOf(const QString& idCode, const QString& originator) const;
    // Position of the first entry with this ID code, whatever its originator; -1 when none.
    qsizetype IndexOfCode(const QString& idCode) const;
    // Positions of every entry with this ID code, in file order.
    QList<qsizetype> IndexesOfCode(const QString& idCode) const;
    // Positions, in file order, of every entry whose reset ID code upper-cased is
    // upperIdCode (not empty).
    QList<qsizetype> IndexesResetBy(const QString& upperIdCode) const;
    void ResetIdCodesChanged() { m_resetIndexValid = false; }

private:
    void BuildIndexes() const;
    void AddToIndexes(qsizetype index) const;
    void BuildResetIndex() const;

    mutable bool m_indexesValid = false;
    mutable QHash<std::pair<QString, QString>, qsizetype> m_firstByCodeAndOriginator;
    mutable QHash<QString, qsizetype> m_firstByCode;
    mutable QMultiHash<QString, qsizetype> m_allByCode;
    mutable bool m_resetIndexValid = false;
    mutable QHash<QString, QList<qsizetype>> m_byResetCode;
};
