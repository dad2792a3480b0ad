#pragma once

#include <QStandardItemModel>
#include <QString>
#include <memory>

class cTranslate;

// The tree of receiver ports, their protocol slots that have translations, and those
// translations. A translation node refers to its translation weakly.
class TranslationTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int SlotRole = Qt::UserRole + 1;

    explicit TranslationTreeModel(QObject* parent = nullptr);

    // Rebuilt from nothing out of the ports' slots.
    void Rebuild();
    // Texts of the node and its ancestors joined by "\".
    static QString FullPath(const QModelIndex& index);
    QModelIndex FindPath(const QString& path) const;
    std::shared_ptr<cTranslate> TranslationAt(const QModelIndex& index) const;

private:
    std::vector<std::weak_ptr<cTranslate>> m_translations;
};
