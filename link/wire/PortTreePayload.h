#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The server's tree of receiver ports and translations (PORTTREE): one short string per node
// in the tree's order, a level mark in front of its text.
namespace PortTreePayload {

struct Node {
    QString Text;
    // 0 a node without parent, 1 a node whose parent has none, 2 any deeper node.
    int Level = 0;
    friend bool operator==(const Node&, const Node&) = default;
};

QByteArray Build(const QList<Node>& nodes);
// False when a node string is cut short or malformed; nodes then holds those read before.
bool Parse(const QByteArray& payload, QList<Node>& nodes);
// The node strings as sent, level marks included; false as for Parse.
bool ParseStrings(const QByteArray& payload, QStringList& texts);

}  // namespace PortTreePayload
