#pragma once

#include "core/calls/MainWindowCalls.h"
#include "mainwindow/WindowTabs.h"
#include "intake/calls/TranslationCalls.h"
#include "mainwindow/commands/TranslationMenuCommands.h"
#include "mainwindow/layout/WindowListViews.h"
#include "mainwindow/lists/WindowChoices.h"
#include "mainwindow/menus/ToolbarButtons.h"
#include "mainwindow/menus/WindowMenus.h"
#include "mainwindow/WindowCloseCalls.h"

#include <QHash>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class AlarmListModel;
class CodeTabs;
class DebugPage;
class AlarmPicture;
class IDCodePopupMenus;
class HeaderCaptionModel;
class IDCodeListModel;
class ListCommands;
class MainBoxLists;
class MainBoxMenus;
class MainBoxToolbar;
class MainBoxTabs;
class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTextEdit;
class QTreeView;
class SplashBox;
class StartupInfo;
class TranslationTreeModel;
class TypeCodeListModel;
class cTranslate;

// The station's main window: every list, tab, menu, toolbar button and debug control the
// station has. Logic reaches it through
// MainWindowCalls and TranslationViewCalls; it installs itself as both while it lives.
class MainBox : public QMainWindow, public MainWindowCalls, public TranslationViewCalls {
    Q_OBJECT
public:
    using Tab = WindowTabs::Tab;
    using enum WindowTabs::Tab;

    explicit MainBox(QWidget* parent = nullptr);
    ~MainBox() override;

    // The menu items and menus: the start-up and the shutdown show and read the few they own.
    const WindowMenus& MenuItems() const { return m_menus; }

    // MainWindowCalls
    void BeginEventListFill() override;
    void ScrollEventListsToEnd() override;
    void RenumberEventLists() override;
    void EndEventListFill() override;
    void SetStartupProgress(int value) override;
    int ShowMessage(const QString& text, int style) override;
    void EndProgram() override;
    void CloseStation() override;
    bool TabAutomatic() const override;
    int CurrentTab() const override;
    void SetCurrentTab(int tab) override;
    void ListView_Unacked_ItemClick(const QString& key) override;
    int WindowState() const override;
    void SetWindowState(int state) override;
    void ShowAndFocus() override;
    void SetTopMost(Form form, bool topMost) override;
    void ShowCommentBox(bool editable) override;
    void ShowMapBox() override;
    void Beep() override;
    void CalcToolBar() override;
    bool DebugIgnoreResponse() const override;
    QString DebugMessageText() const override;
    QString DebugPortText() const override;
    void ReloadTranslations() override;
    void ShowAlarmPicture() override;
    void SetAlarmPictureCaption(const QString& caption) override;
    void RedrawEventList(AlarmList list) override;
    void PrintEventList(AlarmList list, const DateValue& from, const DateValue& to) override;
    void PrintSelectedEventRows(AlarmList list, const QString& title) override;
    void ApplyConfigView() override;
    bool CommentWindowsOpen() const override;

    // TranslationViewCalls
    void UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode) override;
    void UpdateTranslationTreeIcons() override;
    void ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode) override;
    void RedrawIDCodeList() override;

    // The start-up's parts of the window.
    void ShowStartupProgress(const QString& text, int value);
    void CloseStartupInfo();
    void UpdateWindowTitle() override;
    // A client's rights of its user level on toolbar and menus; the toolbar as a whole only
    // works for a logged-in user.
    void ApplyUserLevelRights() override;
    // Rows of the alarm lists coloured by AlarmColorBehaviour; the end of the start-up turns it on.
    void SetRowColoring(bool on);
    // The tray icon: shown at start-up when the window leaves the task bar, hidden at shutdown.
    void ShowTrayIcon();
    void HideTrayIcon();
    void TrayArea_RestoreWindow();
    // On a server, the number of connected client slots, for the title.
    void SetConnectedClientCount(std::function<int()> count) { m_connectedClientCount = std::move(count); }
    void BuildTranslationTree(const QStringList& nodes) override;
    QString ClearTranslationTree() override;
    QString SelectedTranslationNodeText() const override;
    bool SelectTranslationNode(const QString& text, bool byPath) override;
    void Menu_File_Login_Click() override;
    // The code tabs' tree and ID-code list.
    CodeTabs& Codes() const { return *m_codeTabs; }
    // The debug tab: its sources and ports at start-up, its choices at shutdown.
    DebugPage& Debug() const { return *m_debugPage; }
    // The debug console's part of each tick of the housekeeping timer.
    void DebugConsoleTick(int intervalMs);
    // The language texts onto menus, toolbar, tabs, headers and debug controls.
    void ApplyCaptions(bool isNetworkClient);
    // The list views' columns, widths and sorting.
    MainBoxLists& ListColumns() const { return *Lists; }
    // Which tabs, menu items and debug controls show, and the window's layout.
    MainBoxTabs& Layout() const { return *Tabs; }
    // The menu bar's and the toolbar's commands, the maps menu among them.
    MainBoxMenus& MenuCommands() const { return *Menus; }
    // The tree of ports, slots and translations, as the server hands it to its clients.
    const TranslationTreeModel& TranslationTree() const { return *m_translationTree; }

    // The built-in editor of translation files; none: only an outside one opens.
    void SetCodeEditor(TranslationMenuCommands::BuiltInEditor editor) { m_codeEditor = std::move(editor); }
    // What the window's close does to the station; none: it only closes.
    void SetCloseCalls(WindowCloseCalls* calls) { m_closeCalls = calls; }
    // Closes the window for the reason unloadMode (WindowClose::UnloadMode). A request that comes
    // while the close question is open answers it No and then closes for its own reason.
    void RequestClose(int unloadMode);
    void CloseSplash();
    // The program's end, after the shutdown.
    void End();

    bool ShowLastAlarm() const { return m_choices.ShowLastAlarm(); }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the menu items that the window itself answers do.
    void ConnectMenuCommands();
    void BuildTabs();
    void BuildTrayIcon();
    void Form_Activate();
    // The window's layout pass; what it does is MainBoxTabs'.
    void Form_Resize();
    WindowListViews ListViews() const;
    // Prints the rows of ListView_Unacked or ListView_Acked under the title; other lists
    // print nothing.
    void PrintEventList(const QString& title, QTreeView* list, bool selectedOnly, bool periodMode,
                        const DateValue& from, const DateValue& to);

    // Controls, named as the station knows them.
    WindowMenus m_menus;
    ToolbarButtons m_toolbar;
    QTabWidget* SSTab;
    std::array<QWidget*, TabCount> TabPages{};
    QTreeView* ListView_Unacked;
    QTreeView* ListView_Acked;
    QTreeView* ListView_SysLog;
    QTreeView* ListView_IDCodes;
    QTreeView* ListView_Types;
    QTreeView* TreeView_Translations;
    DebugPage* m_debugPage;
    CodeTabs* m_codeTabs = nullptr;
    QTextEdit* Text_AlarmInfo;
    // Hidden until the start-up shows it.
    QSystemTrayIcon* TrayArea;

    AlarmListModel* UnackedModel;
    AlarmListModel* AckedModel;
    HeaderCaptionModel* SysLogHeaders;
    HeaderCaptionModel* IDCodeHeaders;
    HeaderCaptionModel* TypeHeaders;
    IDCodeListModel* IDCodeModel;
    TypeCodeListModel* TypeModel;
    TranslationTreeModel* m_translationTree;
    // Rows, columns, widths and sorting of the list views.
    MainBoxLists* Lists;
    // The operator's commands on the alarm lists.
    ListCommands* Commands;
    MainBoxTabs* Tabs = nullptr;
    // The menu bar's and the toolbar's commands.
    MainBoxMenus* Menus;
    MainBoxToolbar* ToolbarCommands;
    // The ID-code popup's changing entries and their commands.
    IDCodePopupMenus* IDCodePopup = nullptr;
    // On a server, the number of connected client slots.
    std::function<int()> m_connectedClientCount;

    WindowCloseCalls* m_closeCalls = nullptr;
    // The reason of the close under way (WindowClose::UnloadMode): the close box's unless a request named one.
    int m_unloadMode = 0;
    bool m_inCloseQuery = false;
    // A request that came while the question was open; -1 for none.
    int m_pendingUnloadMode = -1;
    WindowChoices m_choices;
    QPointer<StartupInfo> m_startupInfo;
    QPointer<SplashBox> m_splash;
    TranslationMenuCommands::BuiltInEditor m_codeEditor;
    QPointer<AlarmPicture> m_alarmPicture;
    bool m_activated = false;
    std::array<bool, 2> m_listWasVisible{true, true};
};
