/*
 * Flattens the translation tree depth-first, each node before its children, into text-and-level
 * pairs. Any node deeper than level 2 is sent as level 2.
 */
#include "mainwindow/tree/PortTreeNodes.h"

#include <QStandardItemModel>

namespace {

void AddNodes(const QStandardItem& parent, int level, QList<PortTreePayload::Node>& nodes)
{
    for (int row = 0; row < parent.rowCount(); ++row) {
        const QStandardItem* child = parent.child(row);
        if (!child)
            continue;
        nodes.append({child->text(), qMin(level, 2)});
        AddNodes(*child, level + 1, nodes);
    }
}

}  // namespace

QList<PortTreePayload::Node> PortTreeNodes(const QStandardItemModel& tree)
{
    QList<PortTreePayload::Node> nodes;
    AddNodes(*tree.invisibleRootItem(), 0, nodes);
    return nodes;
}
