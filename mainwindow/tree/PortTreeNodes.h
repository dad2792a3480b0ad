#pragma once

#include "link/wire/PortTreePayload.h"

#include <QList>

class QStandardItemModel;

// The nodes of the translation tree in the tree's order (each node before its children), as
// the server sends them to its clients.
QList<PortTreePayload::Node> PortTreeNodes(const QStandardItemModel& tree);
