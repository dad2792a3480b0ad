#pragma once

#include "mainwindow/commands/IDCodeChoice.h"
#include "mainwindow/lists/WindowChoices.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class IDCodeListModel;
class QMenu;
class QModelIndex;

class QTreeView;
class TranslationTreeModel;
class TypeCodeListModel;
class cIDCode;
class cTranslate;

// The translation tree and the ID-code list of the code tabs: which translation and ID code
// the operator chose, their popups, and the tree rebuilt where the translations change.
class CodeTabs : public QObject {
    Q_OBJECT
public:
    struct Views {
        QTreeView* tree = nullptr;
        TranslationTreeModel* treeModel = nullptr;
        QTreeView* idCodes = nullptr;
        IDCodeListModel* idCodeModel = nullptr;
        TypeCodeListModel* typeModel = nullptr;
        QMenu* translationPopup = nullptr;
        QMenu* idCodePopup = nullptr;
        // The last mouse press, shared with the alarm lists.
        WindowChoices& choices;
        // The toolbar follows each choice.
        std::function<void()> calcToolBar;
    };

    CodeTabs(const Views& views, QObject* parent);

    // The translation and ID code the operator chose.
    const IDCodeChoice& Chosen() const { return m_choice; }
    const MousePress& LastPress() const { return m_views.choices.LastPress(); }

    // Loads the ports' translations (firstLoad at start-up) and rebuilds the tree, keeping
    // the chosen node where it still exists.
    void Refresh(bool firstLoad);
    // A client's tree as its server sent it.
    void BuildFromLink(const QStringList& nodes);
    // Empties tree and list; the path of the node that was chosen.
    QString Clear();
    QString SelectedNodeText() const;
    bool SelectNode(const QString& text, bool byPath);
    void UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode);
    void UpdateTreeIcons();
    void ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode);

    // The views' events; a press comes before the click it starts.
    void MouseDown(qint16 button, qint16 shift);
    void TreeView_Translations_NodeClick(const QModelIndex& node);
    void ListView_IDCodes_ItemClick(const QModelIndex& item);
    void ListView_IDCodes_ColumnClick(int column);

private:
    void FillTranslationLists(const QString& name);

    Views m_views;
    // What the toolbar, the ID-code popup and the translation editor work on.
    IDCodeChoice m_choice;
};
