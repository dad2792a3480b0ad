#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QStringList>
#include <QStandardItemModel>
#include <QString>
#include <memory>

class cTranslate;

// The tree of receiver ports, their protocol slots that have translations, and those
// translations. Nodes carry texts only: a translation node finds its translation by name.
class TranslationTreeModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int SlotRole = Qt::UserRole + 1;
    // The node's image number; none until the alive-test images are set.
    static constexpr int ImageRole = Qt::UserRole + 3;
    enum Image { NormalImage = 8, AliveTestOverdueImage = 5 };

    explicit TranslationTreeModel(QObject* parent = nullptr);

    void SetImages(const QHash<int, QIcon>& images) { m_images = images; }
    // Rebuilt from nothing out of the ports' slots.
    void Rebuild();
    // A client's tree from the server's node strings: a root's text, one backslash and the text
    // of a child of the last root, two and the text of a child of the last such child. A root
    // keeps its children sorted by text; deeper nodes stay in arrival order.
    void RebuildFromLink(const QStringList& nodes);
    // The first node, in the order the link added them, whose own text is exactly text.
    QModelIndex FindLinkNodeText(const QString& text) const;
    // Texts of the node and its ancestors joined by "\".
    static QString FullPath(const QModelIndex& index);
    // The first node, in the order the nodes were added, whose full path is exactly path.
    QModelIndex FindPath(const QString& path) const;
    // Every node the normal image; the nodes of the named translations (names lower-case),
    // their parents and their parents' parents the overdue image.
    void SetAliveTestImages(const QSet<QString>& overdueTranslations);
    // Lower-case names of the translations with at least one overdue alive test.
    static QSet<QString> OverdueTranslations(const QList<std::shared_ptr<cTranslate>>& translations);

private:
    QModelIndex FindPathUnder(const QModelIndex& parent, const QStringList& parts, int depth) const;
    void SetImage(QStandardItem* node, int image);

    QHash<int, QIcon> m_images;
    QList<QPersistentModelIndex> m_linkOrder;
};
