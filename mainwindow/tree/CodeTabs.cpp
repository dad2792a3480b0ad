/*
 * Keeps the translation tree, the ID-code list and the type list in step with what the operator
 * chooses. Every press on either view first goes through a MouseDownFilter into the shared
 * WindowChoices, so the pressed handlers can ask whether it was a right press and open the
 * matching popup. Choosing a childless tree node fills the ID-code and type models from that
 * translation. Choosing a list row records its number and index in m_choice. After every choice
 * calcToolBar recomputes the toolbar. Refresh, Clear and BuildFromLink rebuild or empty the tree
 * and reset the choice.
 */
#include "mainwindow/tree/CodeTabs.h"

#include "core/events/ListKey.h"
#include "core/settings/ConfigValues.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/commands/UserLevelRights.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/lists/MouseDownFilter.h"
#include "mainwindow/lists/TypeCodeListModel.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "ports/TranslationRefresh.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTreeView>

CodeTabs::CodeTabs(const Views& views, QObject* parent) : QObject(parent), m_views(views)
{
    QTreeView* tree = m_views.tree;
    QTreeView* idCodes = m_views.idCodes;
    // Pressed, not clicked: a right press chooses the node or row too, as the popups need.
    connect(tree, &QTreeView::pressed, this, &CodeTabs::TreeView_Translations_NodeClick);
    // Records the button and shift state of each press on the tree, ahead of the pressed signal.
    new MouseDownFilter(tree, [this](qint16 button, qint16 shift) { MouseDown(button, shift); });
    idCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    idCodes->header()->setSectionsClickable(true);
    connect(idCodes->header(), &QHeaderView::sectionClicked, this, &CodeTabs::ListView_IDCodes_ColumnClick);
    connect(idCodes, &QTreeView::pressed, this, &CodeTabs::ListView_IDCodes_ItemClick);
    // A row chosen with the keyboard counts as a click with the last mouse button.
    connect(idCodes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // This fires only when no mouse button is held. A mouse press already reached
                // ItemClick through pressed, so the check avoids a second call for the same row.
                if (QApplication::mouseButtons() == Qt::NoButton && current.isValid())
                    ListView_IDCodes_ItemClick(current);
            });
    new MouseDownFilter(idCodes, [this](qint16 button, qint16 shift) { MouseDown(button, shift); });
}

void CodeTabs::Refresh(bool firstLoad)
{
    // The path is taken before the rebuild because the rebuild invalidates all indexes; only the
    // text path survives it.
    const QModelIndex selected = m_views.tree->currentIndex();
    const QString path = selected.isValid() ? TranslationTreeModel::FullPath(selected) : QString();
    ReconcilePortTranslations(firstLoad);
    m_views.idCodeModel->Clear();
    m_views.typeModel->SetTranslation(nullptr);
    m_views.treeModel->Rebuild();
    m_views.tree->expandAll();
    // With the file name emptied, the click below always refills the lists from the rebuilt
    // translations. If the path is gone, nothing stays chosen.
    m_choice.translationFile.clear();
    m_choice.translation = nullptr;
    const QModelIndex again = m_views.treeModel->FindPath(path);
    if (again.isValid()) {
        m_views.tree->setCurrentIndex(again);
        TreeView_Translations_NodeClick(again);
    }
    m_choice.ForgetIDCode();
    UpdateTreeIcons();
}

void CodeTabs::BuildFromLink(const QStringList& nodes)
{
    m_views.treeModel->RebuildFromLink(nodes);
    m_views.tree->expandAll();
    m_choice.translationFile.clear();
    m_choice.translation = nullptr;
    m_choice.item = QPersistentModelIndex();
}

QString CodeTabs::Clear()
{
    const QModelIndex selected = m_views.tree->currentIndex();
    const QString path = selected.isValid() ? TranslationTreeModel::FullPath(selected) : QString();
    // Any index below 1 matches no row in ShowAliveTestExpiredIfSelected.
    m_choice.index = -1;
    m_views.idCodeModel->Clear();
    m_views.treeModel->clear();
    m_choice.translation = nullptr;
    m_choice.item = QPersistentModelIndex();
    return path;
}

QString CodeTabs::SelectedNodeText() const
{
    const QModelIndex selected = m_views.tree->currentIndex();
    return selected.isValid() ? selected.data().toString() : QString();
}

bool CodeTabs::SelectNode(const QString& text, bool byPath)
{
    // With byPath, the text is a backslash path of node texts. Otherwise it is matched against the
    // first node with that text in link order, which only RebuildFromLink fills.
    const QModelIndex node = byPath ? m_views.treeModel->FindPath(text) : m_views.treeModel->FindLinkNodeText(text);
    if (node.isValid()) {
        m_views.tree->setCurrentIndex(node);
        TreeView_Translations_NodeClick(node);
    }
    m_choice.ForgetIDCode();
    return node.isValid();
}

void CodeTabs::UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode)
{
    // Only the translation now shown has rows in the list, so an update for any other translation
    // is dropped.
    if (m_choice.translation.get() == &translation)
        m_views.idCodeModel->UpdateIDCode(translation, idCode);
}

void CodeTabs::UpdateTreeIcons()
{
    if (!Config().ViewAliveTestStatusInTree)
        return;
    m_views.treeModel->SetAliveTestImages(TranslationTreeModel::OverdueTranslations(TranslationData().Translations));
}

void CodeTabs::ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode)
{
    // The index counts from 1, hence At(index - 1). For example, index 3 on a translation with 2
    // ID codes returns early. The ID code found at that position must also be the very same
    // object.
    if (m_choice.translation.get() != &translation || m_choice.index < 1 ||
        m_choice.index > translation.m_IdCodes.Count() ||
        translation.m_IdCodes.At(m_choice.index - 1).get() != &idCode)
        return;
    m_views.idCodeModel->UpdateIDCode(translation, idCode);
}

void CodeTabs::TreeView_Translations_NodeClick(const QModelIndex& node)
{
    // Port and slot nodes show nothing; only translation nodes are without children.
    if (node.isValid() && !m_views.treeModel->hasChildren(node)) {
        const QString name = node.data().toString();
        // A new name, or a list emptied by Refresh or Clear, forces a refill. Pressing the same
        // node again otherwise keeps the list and its sort order.
        if (name != m_choice.translationFile || m_views.idCodeModel->rowCount() == 0)
            FillTranslationLists(name);
        const bool mayEdit = !UserLevelRights::ClientBelowFirstLevel();
        if (m_views.choices.LastPress().IsRight() && mayEdit)
            m_views.translationPopup->popup(QCursor::pos());
    }
    // Runs for every press, including port and slot nodes and invalid indexes.
    m_views.calcToolBar();
}

void CodeTabs::ListView_IDCodes_ItemClick(const QModelIndex& item)
{
    if (!m_choice.translation || !item.isValid())
        return;
    // The key is held in column 0, so a press on any column is mapped to that row's first cell.
    const QModelIndex row = item.sibling(item.row(), 0);
    m_choice.index = NumberOfListKey(row.data(IDCodeListModel::KeyRole).toString());
    m_choice.item = row;
    m_views.calcToolBar();
    // The toolbar is updated first. Left presses stop here.
    if (!m_views.choices.LastPress().IsRight())
        return;
    if (UserLevelRights::ClientBelowFirstLevel())
        return;
    m_views.idCodePopup->popup(QCursor::pos());
}

void CodeTabs::ListView_IDCodes_ColumnClick(int column)
{
    QHeaderView* header = m_views.idCodes->header();
    // The header's indicator mirrors the order the model now reports, and is hidden when the model
    // reports no order.
    switch (m_views.idCodeModel->SortByColumn(column)) {
    case IDCodeListModel::SortOrder::Ascending:
        header->setSortIndicator(column, Qt::AscendingOrder);
        header->setSortIndicatorShown(true);
        break;
    case IDCodeListModel::SortOrder::Descending:
        header->setSortIndicator(column, Qt::DescendingOrder);
        header->setSortIndicatorShown(true);
        break;
    case IDCodeListModel::SortOrder::None:
        header->setSortIndicatorShown(false);
        break;
    }
}

void CodeTabs::FillTranslationLists(const QString& name)
{
    // Both lists are emptied before the lookup, so an unknown name leaves them empty.
    m_views.idCodeModel->Clear();
    m_views.typeModel->SetTranslation(nullptr);
    if (const std::shared_ptr<cTranslate> translation = FindTranslation(name)) {
        m_choice.translation = translation;
        m_views.idCodeModel->SetTranslation(translation);
        m_views.typeModel->SetTranslation(translation);
    }
    // The name is recorded whether or not FindTranslation found it.
    m_choice.translationFile = name;
    m_choice.ForgetIDCode();
}

void CodeTabs::MouseDown(qint16 button, qint16 shift)
{
    m_views.choices.RecordPress(button, shift);
}
