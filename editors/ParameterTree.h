#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// One node of the settings editor's trees; image 1 default, 2 changed from the default,
// 3 folder, 4 missing from the file.
struct ParameterNode {
    QString key;
    QString text;
    QString tag;
    int image = 0;
    bool bold = false;
};

// Nodes with unique keys, each under a parent or at the top level; the index order is the
// order in which they were added.
class ParameterTree {
public:
    // False when the key is taken or the parent is missing. An empty parent is the top level.
    bool Add(const QString& parentKey, const ParameterNode& node);
    // The node and everything below it.
    void Remove(const QString& key);
    void Clear();

    bool Contains(const QString& key) const { return m_entries.contains(key); }
    ParameterNode* Find(const QString& key);
    const ParameterNode* Find(const QString& key) const;
    // Empty for a top-level node.
    QString ParentOf(const QString& key) const;
    QStringList Children(const QString& parentKey) const;
    QStringList Keys() const { return m_order; }
    qsizetype Count() const { return m_order.size(); }

private:
    struct Entry {
        ParameterNode node;
        QString parent;
        QStringList children;
    };
    QHash<QString, Entry> m_entries;
    QStringList m_topLevel;
    QStringList m_order;
};
