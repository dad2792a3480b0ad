#pragma once

#include "core/calls/MainWindowCalls.h"
#include "mainwindow/commands/DebugConsole.h"
#include "mainwindow/layout/WindowTabs.h"
#include "intake/calls/TranslationCalls.h"
#include "mainwindow/commands/IDCodeChoice.h"
#include "mainwindow/layout/WindowListViews.h"
#include "mainwindow/lists/MouseDownFilter.h"
#include "mainwindow/menus/NamedActions.h"

#include <QHash>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class AlarmListModel;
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
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QTreeView;
class SoundDevice;
class Setup;
class SplashBox;
class StartupInfo;
class TranslationTreeModel;
class TypeCodeListModel;
class cTranslate;

// The station's main window: every list, tab, menu, toolbar button and debug control the
// station has, and the five timers that drive its periodic work. Logic reaches it through
// MainWindowCalls and TranslationViewCalls; it installs itself as both while it lives.
class MainBox : public QMainWindow, public MainWindowCalls, public TranslationViewCalls {
    Q_OBJECT
public:
    using Tab = WindowTabs::Tab;
    using enum WindowTabs::Tab;
    static constexpr int DebugSourceBoxes = 8;
    static constexpr int KeepAliveIntervalMs = 60000;
    static constexpr int OpenFirstIntervalMs = 100;
    static constexpr int OpenIntervalMs = 1000;
    static constexpr int TimerIntervalMs = 100;
    static constexpr int HttpIntervalMs = 50;

    explicit MainBox(QWidget* parent = nullptr);
    ~MainBox() override;

    // A menu item, menu or separator by its name ("Menu_AckAll"), or a toolbar button by
    // its key ("CloseAll"); null for an unknown name.
    QAction* Action(const QString& name) const;
    QAction* ToolbarButton(const QString& key) const;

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
    void RedrawEventList(int listIndex) override;
    void PrintEventList(int listIndex, const DateValue& from, const DateValue& to) override;
    void PrintSelectedEventRows(int listIndex, const QString& title) override;
    void ApplyConfigView() override;
    bool CommentWindowsOpen() const override;
    int UnackedRowCount() const override;
    QString UnackedRowKey(int position) const override;
    int UnackedRowImage(int position) const override;

    // TranslationViewCalls
    void UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode) override;
    void UpdateTranslationTreeIcons() override;
    void ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode) override;
    void RedrawIDCodeList() override;

    // The start-up's parts of the window.
    void ShowStartupProgress(const QString& text, int value);
    void CloseStartupInfo();
    void CalcVisibility();
    void UpdateWindowTitle() override;
    // A client's rights of its user level on toolbar and menus; the toolbar as a whole only
    // works for a logged-in user.
    void ApplyUserLevelRights() override;
    // The tab control's events and the window's layout pass; what they do is MainBoxTabs'.
    void Form_Resize();
    void SSTab_Click(int previousTab);
    void SSTab_DblClick();
    void SSTab_MouseDown(qint16 shift);
    qint16 LastTabShift() const;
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
    // Loads the ports' translations (firstLoad at start-up) and rebuilds the tree, keeping
    // the chosen node where it still exists.
    void RefreshTranslationTree(bool firstLoad);
    void TreeView_Translations_NodeClick(const QModelIndex& node);
    void TreeView_Translations_MouseDown(qint16 button, qint16 shift);
    void ListView_IDCodes_MouseDown(qint16 button, qint16 shift);
    void ListView_IDCodes_ItemClick(const QModelIndex& item);
    void ListView_IDCodes_ColumnClick(int column);
    // Gives the first free debug-view check box to a source, ticked or not; false when none
    // is free.
    bool AddDebugSource(const QString& caption, bool checked);
    // The captions of the debug sources with their ticks, and the two debug view choices.
    QList<std::pair<QString, bool>> DebugSourceChoices() const;
    bool DebugHexCode() const;
    bool DebugShowLastRow() const;
    void AddDebugPortItem(const QString& item);
    void StartTimers(bool portTimer);
    // The port, keep-alive and system timers stop; the shutdown's last pumps run without them.
    void StopTimers();
    // The alarm sound's device with AlarmSoundFile; a device that cannot play is logged.
    void OpenSoundDevice();
    void CloseSoundDevice();
    // The language texts onto menus, toolbar, tabs, headers and debug controls.
    void ApplyCaptions(bool isNetworkClient);
    // The alarm lists' columns, then the other lists' widths, from the settings; the shutdown
    // keeps every list's widths.
    void CreateAlarmListColumns();
    void LoadListColumnWidths();
    void SaveListColumnWidths();
    // The tree of ports, slots and translations, as the server hands it to its clients.
    const TranslationTreeModel& TranslationTree() const { return *m_translationTree; }

    // The debug console's handlers; what they do is DebugConsole's.
    void Command_Debug_Send_Click();
    void Combo_Debug_Message_KeyDown(int keyCode);
    void Combo_Debug_Ports_Change();
    void Check_Debug_IgnoreResponse_Click();
    void Command_Debug_Clear_Click();
    void Command_Debug_Save_Click();
    const DebugConsole& Console() const { return m_debugConsole; }

    // Closes the window for the reason unloadMode (Shutdown::UnloadMode). A request that comes
    // while the close question is open answers it No and then closes for its own reason.
    void RequestClose(int unloadMode);
    void CloseSplash();
    // The program's end: every timer stopped and the event loop left.
    void End();
    // The per-user setting that keeps a debug source's check box.
    static QString DebugSourceKey(const QString& caption);

    bool RowColoring() const { return m_rowColoring; }
    // The translation and ID code chosen on the code tabs; tests choose one directly.
    const IDCodeChoice& ChosenIDCode() const { return m_idCode; }
    IDCodeChoice& ChosenIDCode() { return m_idCode; }
    const MousePress& LastMousePress() const { return m_mousePress; }
    bool ShowLastAlarm() const { return m_showLastAlarm; }

    // Timer handlers; the periodic work joins them.
    void Timer_Open_Timer();
    void Timer_System_Timer();
    void Timer_Timer_Timer();
    void Timer_HTTP_Timer();
    void Timer_KeepAlive_Timer();
    void MMControl_Done();

    // The settings editor, modeless; created when it is not open.
    void Menu_File_Setup_Click();
    void BuildMapMenu();
    // As a click on Menu_ShowLast: its mark and ShowLastAlarm turn over together.
    void Menu_ShowLast_Click();
    // The translation popup, the reload and the simulated alarms.
    void Menu_Popup_Translation_Click();
    void Menu_Popup_Translation_Edit_Click();
    void Menu_Update_Click();
    void Menu_SimAlarm_Click();
    void Menu_Sim100Alarms_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildTabs();
    QWidget* BuildDebugTab();
    QAction* AddItem(QMenu* menu, const QString& name);
    QAction* AddSeparator(QMenu* menu, const QString& name);
    QMenu* AddMenu(QMenu* parentMenu, const QString& name);
    void Form_Activate();
    void FillTranslationLists(const QString& name);
    DebugConsole::Controls DebugControls() const;
    void ShowDebugHistory();
    WindowListViews ListViews() const;
    // Prints the rows of ListView_Unacked or ListView_Acked under the title; other lists
    // print nothing.
    void PrintEventList(const QString& title, QTreeView* list, bool selectedOnly, bool periodMode,
                        const DateValue& from, const DateValue& to);

    // Controls, named as the station knows them.
    QMenu* Menu_File;
    QMenu* Menu_Simulate;
    QMenu* Menu_Show;
    QMenu* Menu_Show_Map;
    QMenu* Menu_Edit;
    QMenu* Menu_Help;
    QMenu* Menu_Popup_Unacked;
    QMenu* Menu_Popup_Acked;
    QMenu* Menu_Popup_IDCode;
    QMenu* Menu_Popup_IDCode_Service;
    QMenu* Menu_Popup_Translation;
    QToolBar* Toolbar;
    QTabWidget* SSTab;
    std::array<QWidget*, TabCount> TabPages{};
    QTreeView* ListView_Unacked;
    QTreeView* ListView_Acked;
    QTreeView* ListView_SysLog;
    QTreeView* ListView_IDCodes;
    QTreeView* ListView_Types;
    QTreeView* TreeView_Translations;
    QTreeView* List_Debug;
    std::array<QCheckBox*, DebugSourceBoxes> Check_Debug_Port{};
    QCheckBox* Check_Debug_HexCode;
    QCheckBox* Check_Debug_ShowLastRow;
    QCheckBox* Check_Debug_IgnoreResponse;
    QPushButton* Command_Debug_Clear;
    QPushButton* Command_Debug_Save;
    QPushButton* Command_Debug_Send;
    QComboBox* Combo_Debug_Ports;
    QComboBox* Combo_Debug_Message;
    QTextEdit* Text_AlarmInfo;
    QSystemTrayIcon* TrayArea = nullptr;
    QTimer* Timer_Open;
    QTimer* Timer_System;
    QTimer* Timer_Timer;
    QTimer* Timer_HTTP;
    QTimer* Timer_KeepAlive;
    SoundDevice* MMControl;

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
    bool m_rowColoring = false;

    // The reason of the close under way (Shutdown::UnloadMode): the close box's unless a request named one.
    int m_unloadMode = 0;
    bool m_inCloseQuery = false;
    // A request that came while the question was open; -1 for none.
    int m_pendingUnloadMode = -1;
    NamedActions m_named;
    IDCodeChoice m_idCode;
    MousePress m_mousePress;
    bool m_showLastAlarm = false;
    QPointer<StartupInfo> m_startupInfo;
    QPointer<SplashBox> m_splash;
    QPointer<Setup> m_setup;
    QPointer<AlarmPicture> m_alarmPicture;
    bool m_activated = false;
    std::array<bool, 2> m_listWasVisible{true, true};
    DebugConsole m_debugConsole;
};
