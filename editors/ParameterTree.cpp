/*
 * Holds each node in a hash by key, with its parent and its children's keys, beside a top-level
 * list and a list of all keys in adding order; Add, Remove and Clear keep all three in step.
 */
#include "editors/ParameterTree.h"

bool ParameterTree::Add(const QString& parentKey, const ParameterNode& node)
{
    if (node.key.isEmpty() || m_entries.contains(node.key))
        return false;
    if (!parentKey.isEmpty() && !m_entries.contains(parentKey))
        return false;
    // The parent was checked to exist, so indexing it never creates an empty entry.
    m_entries.insert(node.key, Entry{node, parentKey, {}});
    (parentKey.isEmpty() ? m_topLevel : m_entries[parentKey].children).append(node.key);
    m_order.append(node.key);
    return true;
}

void ParameterTree::Remove(const QString& key)
{
    const auto found = m_entries.constFind(key);
    if (found == m_entries.cend())
        return;
    // Children and parent are copied because the recursive removals change the hash and leave the
    // iterator invalid.
    const QStringList children = found->children;
    const QString parent = found->parent;
    // Each child removes its own subtree and unlinks itself from this node's children list.
    for (const QString& child : children)
        Remove(child);
    (parent.isEmpty() ? m_topLevel : m_entries[parent].children).removeOne(key);
    m_order.removeOne(key);
    m_entries.remove(key);
}

void ParameterTree::Clear()
{
    m_entries.clear();
    m_topLevel.clear();
    m_order.clear();
}

ParameterNode* ParameterTree::Find(const QString& key)
{
    // The pointer may become invalid when a later Add or Remove changes the hash.
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->node;
}

const ParameterNode* ParameterTree::Find(const QString& key) const
{
    const auto found = m_entries.constFind(key);
    return found == m_entries.cend() ? nullptr : &found->node;
}

QString ParameterTree::ParentOf(const QString& key) const
{
    const auto found = m_entries.constFind(key);
    return found == m_entries.cend() ? QString() : found->parent;
}

QStringList ParameterTree::Children(const QString& parentKey) const
{
    if (parentKey.isEmpty())
        return m_topLevel;
    const auto found = m_entries.constFind(parentKey);
    return found == m_entries.cend() ? QStringList() : found->children;
}
