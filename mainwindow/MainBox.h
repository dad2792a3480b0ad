#pragma once

#include "core/calls/MainWindowCalls.h"
#include "mainwindow/DebugConsole.h"
#include "intake/calls/TranslationCalls.h"

#include <QHash>
#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class AlarmListModel;
class HeaderCaptionModel;
class IDCodeListModel;
class MainBoxLists;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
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
    enum Tab { UnackedTab, AckedTab, SysLogTab, DebugTab, IdCodesTab, TypesTab, TabCount };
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
    void ShowEventInList(const std::shared_ptr<cAlarm>& alarm, bool selectRow, bool hasRow) override;
    void BeginEventListFill() override;
    void ScrollEventListsToEnd() override;
    void RenumberEventLists() override;
    void EndEventListFill() override;
    void SetStartupProgress(int value) override;
    int ShowMessage(const QString& text, int style) override;
    void EndProgram() override;
    bool TabAutomatic() const override;
    int CurrentTab() const override;
    void SetCurrentTab(int tab) override;
    void ListView_Unacked_ItemClick(const QString& key) override;
    int WindowState() const override;
    void SetWindowState(int state) override;
    void ShowAndFocus() override;
    void SetTopMost(Form form, bool topMost) override;
    void Beep() override;
    void CalcToolBar() override;
    bool DebugIgnoreResponse() const override;
    QString DebugMessageText() const override;
    QString DebugPortText() const override;
    void RemoveUnackedRow(const QString& key) override;
    void ReloadTranslations() override;
    void RedrawEventList(int listIndex) override;
    bool RemoveEventRow(int listIndex, const QString& key) override;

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
    // Gives the first free debug-view check box to a source; false when none is free.
    bool AddDebugSource(const QString& caption);
    void AddDebugPortItem(const QString& item);
    void StartTimers(bool portTimer);
    // The alarm sound's device with AlarmSoundFile; a device that cannot play is logged.
    void OpenSoundDevice();

    // The debug console's handlers; what they do is DebugConsole's.
    void Command_Debug_Send_Click();
    void Combo_Debug_Message_KeyDown(int keyCode);
    void Combo_Debug_Ports_Change();
    void Check_Debug_IgnoreResponse_Click();
    void Command_Debug_Clear_Click();
    void Command_Debug_Save_Click();
    const DebugConsole& Console() const { return m_debugConsole; }

    // Set when the program closes the window itself after a failed start: nothing is asked
    // and nothing of the shutdown runs.
    bool ClosingByProgram = false;
    bool RowColoring = false;
    std::shared_ptr<cTranslate> CurrentTranslation;
    QString CurrentTranslationFile;
    // 1-based position in CurrentTranslation's ID codes; -1 when none is chosen.
    int CurrentIDCodeIndex = -1;
    QPersistentModelIndex CurrentIDCodeItem;
    // The last mouse press on the lists or the translation tree; button 2 is the right one.
    qint16 MouseButton = 0;
    qint16 MouseShift = 0;
    bool ShowLastAlarm = false;

    // Timer handlers; the periodic work joins them.
    void Timer_Open_Timer();
    void Timer_System_Timer();
    void Timer_Timer_Timer();
    void Timer_HTTP_Timer();
    void Timer_KeepAlive_Timer();
    void MMControl_Done();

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
    TranslationTreeModel* TranslationTree;
    // Rows, columns, widths and sorting of the list views.
    MainBoxLists* Lists;

    // The settings editor, modeless; created when it is not open.
    void Menu_File_Setup_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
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

    QHash<QString, QAction*> m_actions;
    QHash<QString, QAction*> m_buttons;
    QPointer<StartupInfo> m_startupInfo;
    QPointer<SplashBox> m_splash;
    QPointer<Setup> m_setup;
    bool m_activated = false;
    std::array<bool, 2> m_listWasVisible{true, true};
    DebugConsole m_debugConsole;
};
