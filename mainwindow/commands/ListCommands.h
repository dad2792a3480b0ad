#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

class AlarmListModel;
class MainBoxLists;
class MainWindowCalls;
class QTabWidget;
class QTextEdit;
class QTreeView;
class QWidget;
class WindowChoices;
struct WindowMenus;

// The operator's commands on the two alarm lists: acknowledging, archiving, selecting,
// copying, printing and opening rows, and the mouse and key handlers that lead to them.
class ListCommands : public QObject {
    Q_OBJECT
public:
    static constexpr int DeleteKey = 46;
    static constexpr int EnterKey = 13;
    static constexpr int EscapeKey = 27;

    // What the commands work on: the window's menus, whose list items and popups they
    // answer, the two alarm lists with their models, the information text, the tabs whose
    // title a printout takes, the window that takes no input while a command asks, and the
    // last mouse press the window shares with its tree.
    struct Views {
        const WindowMenus& menus;
        QTreeView* unacked = nullptr;
        AlarmListModel* unackedModel = nullptr;
        QTreeView* acked = nullptr;
        AlarmListModel* ackedModel = nullptr;
        QTextEdit* alarmInfo = nullptr;
        QTabWidget* tabs = nullptr;
        MainBoxLists& lists;
        QWidget* window = nullptr;
        WindowChoices& choices;
    };

    // The keys of the rows last clicked in each alarm list; empty for none.
    struct LastClickedRows {
        QString unacked;
        QString acked;
    };

    ListCommands(const Views& views, MainWindowCalls& calls, QObject* parent);

    const LastClickedRows& LastClicked() const { return m_lastClicked; }

    // True exactly when the last press in either list hit no row.
    bool ListClickMissedItem = false;

    // Key handlers; true when the key is taken (the platform's KeyCode or KeyAscii 0).
    bool ListView_Unacked_KeyDown(int keyCode, qint16 shift);
    bool ListView_KeyPress(QTreeView* list, int keyAscii);
    void ListView_Click(QTreeView* list);
    void ListView_DblClick(QTreeView* list);
    void ListView_ItemClick(QTreeView* list, int row);
    void ListView_MouseDown(qint16 button, qint16 shift);

    void Menu_Popup_Unacked_Close_Click();
    void Menu_Popup_Comments_Click(QTreeView* list);
    void Menu_Popup_Copy_Click(QTreeView* list);
    void Menu_Popup_Print_Click(QTreeView* list);
    void Menu_Popup_Acked_Archive_Click();
    void Menu_AckAll_Click();
    void Menu_Edit_SelectAll_Click();

    void ClearListSelection(QTreeView* list);
    void CopySelectedRowsToClipboard(QTreeView* list);
    // Takes the one selected row's event as the current event and opens its comment window.
    void LaunchCommentOrMap(QTreeView* list);

    // The copied text of rows: every column in index order, delimiter between, CR LF after each.
    static QString RowsText(const AlarmListModel& model, const QList<int>& rows, QChar delimiter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Run;
    // A client without a login of level 1 may not touch the lists.
    static bool UserRefused();
    QList<int> SelectedRows(QTreeView* list) const;
    AlarmListModel* ModelOf(QTreeView* list) const;
    // The list whose view or viewport this is; null for another object. Compares only,
    // since events come also while the views are being destroyed.
    QTreeView* ListOfWidget(QObject* watched, bool* onViewport) const;
    // Acknowledges the events of the selected rows of the unacknowledged list, moving them.
    void AcknowledgeSelectedRows();
    void ForgetSelection(QTreeView* list);

    Views m_views;
    MainWindowCalls& m_calls;
    LastClickedRows m_lastClicked;
    struct WatchedList {
        QTreeView* list = nullptr;
        QWidget* viewport = nullptr;
    };
    WatchedList m_watched[2];
    // A command that asks keeps a second one from starting while its question waits.
    bool m_running = false;
};
