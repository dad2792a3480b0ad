/*
 * Builds a three-level tree (port, protocol slot, translation file) from the port registry and
 * maps its nodes back to translations. Rebuild fills the tree and a vector of weak references, and
 * stores each translation node's position in that vector, which TranslationAt resolves. FullPath
 * and FindPath convert between nodes and backslash-joined paths.
 */
#include "mainwindow/TranslationTreeModel.h"

#include "intake/ProtocolSlots.h"
#include "intake/translations/cTranslate.h"
#include "ports/PortRegistry.h"

namespace {
// A translation node's position in m_translations; port and slot nodes carry none.
constexpr int TranslationRole = Qt::UserRole + 2;
}

TranslationTreeModel::TranslationTreeModel(QObject* parent) : QStandardItemModel(parent) {}

void TranslationTreeModel::Rebuild()
{
    clear();
    m_translations.clear();
    for (const std::shared_ptr<cPort>& port : PortData().Ports) {
        auto* portNode = new QStandardItem(port->m_PortName + " (" + port->m_PortDescription + ")");
        portNode->setEditable(false);
        for (qint16 slot = 0; slot < ProtocolSlots::Count; ++slot) {
            const qint16 count = port->GetTranslationCollectionCount(slot);
            if (count == 0)
                continue;
            auto* slotNode = new QStandardItem(port->GetTranslationProtocolName(slot));
            slotNode->setEditable(false);
            slotNode->setData(slot, SlotRole);
            // Positions run from 1 to the count; a missing translation gets neither a node nor a
            // vector position.
            for (qint16 position = 1; position <= port->GetTranslationCollectionCount(slot); ++position) {
                const std::shared_ptr<cTranslate> translation = port->GetTranslationCollectionTranslation(slot, position);
                if (!translation)
                    continue;
                auto* node = new QStandardItem(translation->m_FileName);
                node->setEditable(false);
                node->setData(slot, SlotRole);
                // The vector size before the push: 0 for the first translation kept, 1 for the
                // second.
                node->setData(qulonglong(m_translations.size()), TranslationRole);
                m_translations.push_back(translation);
                slotNode->appendRow(node);
            }
            portNode->appendRow(slotNode);
        }
        // Slot nodes are sorted by text, so their row order need not follow slot numbers; SlotRole
        // keeps the number.
        portNode->sortChildren(0);
        appendRow(portNode);
    }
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
    QModelIndex parent;
    QModelIndex found;
    // Each part is matched among the previous match's children, and the first equal text wins; one
    // unmatched part gives an invalid index.
    for (const QString& part : path.split(u'\\')) {
        found = QModelIndex();
        for (int row = 0; row < rowCount(parent); ++row) {
            const QModelIndex node = index(row, 0, parent);
            if (node.data().toString() == part) {
                found = node;
                break;
            }
        }
        if (!found.isValid())
            return {};
        parent = found;
    }
    return found;
}

std::shared_ptr<cTranslate> TranslationTreeModel::TranslationAt(const QModelIndex& index) const
{
    const QVariant position = index.data(TranslationRole);
    // Null for a node without a position, for a position past the vector, or when the translation
    // no longer exists.
    if (!position.isValid() || position.toULongLong() >= m_translations.size())
        return nullptr;
    return m_translations[size_t(position.toULongLong())].lock();
}
