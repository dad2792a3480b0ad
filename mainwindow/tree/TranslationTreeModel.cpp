/*
 * Holds the translation tree as three levels: ports, protocol slots and translation files. Rebuild
 * builds it from the port registry. RebuildFromLink builds it from the flat node list a server
 * sends. FullPath and FindPath convert a node to a backslash-joined path and back, which lets the
 * chosen node be found again after a rebuild. SetAliveTestImages resets every node's image, then
 * marks each overdue translation together with its slot and port.
 */
#include "mainwindow/tree/TranslationTreeModel.h"

#include "core/settings/ConfigValues.h"
#include "core/events/ProtocolSlots.h"
#include "intake/translations/cTranslate.h"
#include "ports/port/PortRegistry.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace {

// Settings colours are written blue-green-red.
QBrush NodeBackground()
{
    // The low byte is red. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    const qint32 colour = Config().ListBackColor;
    return QBrush(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

QStandardItem* NewNode(const QString& text)
{
    auto* node = new QStandardItem(text);
    node->setEditable(false);
    // Without a configured colour, nodes keep the view's default background.
    if (Config().ListBackColorGiven)
        node->setBackground(NodeBackground());
    return node;
}

}  // namespace

TranslationTreeModel::TranslationTreeModel(QObject* parent) : QStandardItemModel(parent) {}

void TranslationTreeModel::Rebuild()
{
    clear();
    for (const std::shared_ptr<cPort>& port : PortData().Ports) {
        QStandardItem* portNode = NewNode(port->m_PortName + " (" + port->m_PortDescription + ")");
        QList<QStandardItem*> slotNodes;
        // Slots without translations get no node. Positions count from 1, and null translations
        // are skipped.
        for (qint16 slot = 0; slot < ProtocolSlots::Count; ++slot) {
            if (port->GetTranslationCollectionCount(slot) == 0)
                continue;
            QStandardItem* slotNode = NewNode(port->GetTranslationProtocolName(slot));
            // Both slot nodes and translation nodes carry their slot number.
            slotNode->setData(slot, SlotRole);
            for (qint16 position = 1; position <= port->GetTranslationCollectionCount(slot); ++position) {
                const std::shared_ptr<cTranslate> translation = port->GetTranslationCollectionTranslation(slot, position);
                if (!translation)
                    continue;
                QStandardItem* node = NewNode(translation->m_FileName);
                node->setData(slot, SlotRole);
                slotNode->appendRow(node);
            }
            slotNodes << slotNode;
        }
        // The port's own children only: its translations stay in their slot's order.
        std::stable_sort(slotNodes.begin(), slotNodes.end(), [](const QStandardItem* a, const QStandardItem* b) {
            // The comparison ignores case, so "abc" sorts before "Abd". The stable sort keeps
            // equal names in slot order.
            return a->text().compare(b->text(), Qt::CaseInsensitive) < 0;
        });
        for (QStandardItem* slotNode : slotNodes)
            portNode->appendRow(slotNode);
        appendRow(portNode);
    }
}

void TranslationTreeModel::RebuildFromLink(const QStringList& nodes)
{
    clear();
    m_linkOrder.clear();
    QStandardItem* root = nullptr;
    QStandardItem* second = nullptr;
    QList<QStandardItem*> added;
    for (const QString& text : nodes) {
        QStandardItem* node = nullptr;
        // The leading backslashes give the level. "P" is a root, "\S" a child of the last root,
        // and "\\T" a child of the last second-level node.
        if (!text.startsWith(u'\\')) {
            node = NewNode(text);
            appendRow(node);
            root = node;
            // A new root drops the previous second-level node, so a grandchild arriving before the
            // new root's first child is skipped.
            second = nullptr;
        } else if (text.startsWith(QStringLiteral("\\\\"))) {
            // A grandchild without its parent names no place in the tree.
            if (!second)
                continue;
            node = NewNode(text.mid(2));
            second->appendRow(node);
        } else {
            // A child that arrives before any root is skipped.
            if (!root)
                continue;
            node = NewNode(text.mid(1));
            root->appendRow(node);
            second = node;
        }
        // The nodes are listed in arrival order before sorting, so m_linkOrder keeps the server's
        // order.
        added << node;
    }
    // Only a root's own children are sorted; sortChildren would sort every level below.
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* root = item(row);
        QList<QList<QStandardItem*>> children;
        // takeRow keeps each child's own subtree attached. Unlike Rebuild, this sort is
        // case-sensitive.
        while (root->rowCount() > 0)
            children << root->takeRow(0);
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return a.first()->text() < b.first()->text();
        });
        for (const QList<QStandardItem*>& child : children)
            root->appendRow(child);
    }
    for (QStandardItem* node : added)
        m_linkOrder << QPersistentModelIndex(node->index());
}

QModelIndex TranslationTreeModel::FindLinkNodeText(const QString& text) const
{
    for (const QPersistentModelIndex& node : m_linkOrder) {
        // When several nodes share a text, the earliest in link order wins.
        if (node.isValid() && node.data().toString() == text)
            return node;
    }
    return {};
}

QString TranslationTreeModel::FullPath(const QModelIndex& index)
{
    QString path;
    for (QModelIndex node = index; node.isValid(); node = node.parent())
        path = path.isEmpty() ? node.data().toString() : node.data().toString() + '\\' + path;
    return path;
}

QModelIndex TranslationTreeModel::FindPath(const QString& path) const
{
    // An empty path finds nothing, so a rebuild with no node chosen selects none.
    if (path.isEmpty())
        return {};
    return FindPathUnder(QModelIndex(), path.split(u'\\'), 0);
}

QModelIndex TranslationTreeModel::FindPathUnder(const QModelIndex& parent, const QStringList& parts, int depth) const
{
    // Only subtrees whose path so far matches are searched; nodes of equal text each get their turn.
    for (int row = 0; row < rowCount(parent); ++row) {
        const QModelIndex node = index(row, 0, parent);
        if (node.data().toString() != parts[depth])
            continue;
        // For example, "P\S\T" splits into three parts and returns the node matched at depth 2.
        if (depth + 1 == parts.size())
            return node;
        const QModelIndex found = FindPathUnder(node, parts, depth + 1);
        if (found.isValid())
            return found;
    }
    return {};
}

void TranslationTreeModel::SetImage(QStandardItem* node, int image)
{
    // The stored image number skips work when the image is unchanged.
    if (node->data(ImageRole).toInt() == image)
        return;
    node->setData(image, ImageRole);
    node->setData(m_images.value(image), Qt::DecorationRole);
}

void TranslationTreeModel::SetAliveTestImages(const QSet<QString>& overdueTranslations)
{
    QList<QStandardItem*> overdue;
    // A stack-based walk over the whole tree. Every node is first reset to NormalImage, so a node
    // that is no longer overdue loses its mark.
    QList<QStandardItem*> pending{invisibleRootItem()};
    while (!pending.isEmpty()) {
        QStandardItem* parent = pending.takeLast();
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem* node = parent->child(row);
            SetImage(node, NormalImage);
            // Both sides are lower case, since OverdueTranslations stores its names lowered. Any
            // node whose text matches counts, at whatever level.
            if (overdueTranslations.contains(node->text().toLower()))
                overdue << node;
            pending << node;
        }
    }
    for (QStandardItem* node : overdue) {
        // This marks the node, its parent and its grandparent: translation, slot and port. The
        // walk stops early at the top, where parent() gives null.
        for (int level = 0; node && level < 3; ++level, node = node->parent())
            SetImage(node, AliveTestOverdueImage);
    }
}

QSet<QString> TranslationTreeModel::OverdueTranslations(const QList<std::shared_ptr<cTranslate>>& translations)
{
    QSet<QString> names;
    for (const std::shared_ptr<cTranslate>& translation : translations) {
        // A translation with no ID codes is never overdue.
        const bool overdue = std::any_of(translation->m_IdCodes.begin(), translation->m_IdCodes.end(),
                                         [](const auto& idCode) { return idCode->m_AliveTestIntervalHasExceeded; });
        if (overdue)
            names.insert(translation->m_FileName.toLower());
    }
    return names;
}
