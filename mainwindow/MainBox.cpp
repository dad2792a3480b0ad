/*
 * Main station window. The constructor creates the list models, menus, toolbar, tab pages and tray
 * icon, then hands the widgets to helper objects (MainBoxLists, MainBoxTabs, ListCommands,
 * MainBoxMenus, MainBoxToolbar, IDCodePopupMenus), which carry the list, tab, menu and toolbar
 * behaviour. Last of all it registers itself as main window and translation view. Most public
 * methods forward to those helpers or read the station state; under RunAsService the ones that
 * would show a window do nothing. Closing always passes through RequestClose and closeEvent, where
 * m_closeCalls may refuse; a close asked for during that question is kept and repeated afterwards.
 */
#include "mainwindow/MainBox.h"

#include "dialogs/DetailWindows.h"
#include "mainwindow/Bell.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/HeaderCaptionModel.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/menus/IDCodePopupMenus.h"
#include "mainwindow/lists/IDCodeRowCells.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/lists/MouseDownFilter.h"
#include "mainwindow/lists/NewListView.h"
#include "mainwindow/commands/DebugPage.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/menus/MainBoxToolbar.h"
#include "mainwindow/menus/WindowMenus.h"
#include "mainwindow/commands/TranslationMenuCommands.h"
#include "dialogs/FormPositions.h"
#include "mainwindow/layout/MainBoxCaptions.h"
#include "mainwindow/layout/MainBoxTabs.h"
#include "mainwindow/layout/MainBoxView.h"
#include "mainwindow/commands/UserLevelRights.h"
#include "mainwindow/layout/WindowTitle.h"
#include "mainwindow/tree/CodeTabs.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "mainwindow/lists/TypeCodeListModel.h"

#include "core/calls/StationLinkCalls.h"
#include "core/events/ListKey.h"
#include "core/events/cAlarm.h"
#include "intake/translations/TranslationState.h"
#include "intake/entry/SimulatedAlarm.h"
#include "intake/translations/cTranslate.h"
#include "link/LinkSettings.h"
#include "core/log/DebugViewModel.h"
#include "core/log/SysLogListModel.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/templates/PrintEventList.h"
#include "core/calls/StationLinkCalls.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/AboutBox.h"
#include "dialogs/AlarmPicture.h"
#include "dialogs/LoginBox.h"
#include "dialogs/MessageBox.h"
#include "dialogs/SplashBox.h"
#include "dialogs/StartupInfo.h"
#include "ports/port/PortSupervision.h"
#include "ports/TranslationRefresh.h"
#include "link/wire/StationLinkCommand.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <utility>

namespace {
// Language text number of the message naming the PDF file a printed list was written to.
constexpr qint32 PrintedListToPdfText = 5402;

// Wraps one widget as a tab page with a 2-pixel margin; the page takes ownership once added to the
// tab widget.
QWidget* Page(QWidget* content)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return page;
}
}  // namespace

// The models come first because BuildTabs hands them to the views it makes. The helpers are built
// after BuildTabs, since they take those views.
MainBox::MainBox(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainBox");
    UnackedModel = new AlarmListModel(this);
    AckedModel = new AlarmListModel(this);
    SysLogHeaders = new HeaderCaptionModel(this);
    // The system log list is shared; this window only puts header captions over it.
    SysLogHeaders->setSourceModel(&SysLogList());
    IDCodeModel = new IDCodeListModel(this);
    IDCodeHeaders = new HeaderCaptionModel(this);
    IDCodeHeaders->setSourceModel(IDCodeModel);
    TypeModel = new TypeCodeListModel(this);
    TypeHeaders = new HeaderCaptionModel(this);
    TypeHeaders->setSourceModel(TypeModel);
    m_translationTree = new TranslationTreeModel(this);
    m_translationTree->SetImages({{TranslationTreeModel::NormalImage, style()->standardIcon(QStyle::SP_FileIcon)},
                                {TranslationTreeModel::AliveTestOverdueImage,
                                 style()->standardIcon(QStyle::SP_MessageBoxWarning)}});
    IDCodeModel->SetImages({{IDCodeRowCells::AliveTestOverdue, style()->standardIcon(QStyle::SP_MessageBoxWarning)},
                            {IDCodeRowCells::PeriodAhead, style()->standardIcon(QStyle::SP_MessageBoxInformation)},
                            {IDCodeRowCells::NotInUse, style()->standardIcon(QStyle::SP_BrowserStop)}});

    // The menus must exist before ConnectMenuCommands and BuildTabs, which take their actions and
    // popups.
    m_menus = WindowMenus::Build(*this);
    ConnectMenuCommands();
    m_toolbar = ToolbarButtons::Build(*this);
    BuildTabs();
    BuildTrayIcon();
    Lists = new MainBoxLists({ListView_Unacked, UnackedModel, ListView_Acked, AckedModel,
                              {ListView_SysLog, ListView_IDCodes, ListView_Types}, Text_AlarmInfo, m_choices},
                             this);
    // The debug page widgets are filled in one by one after the view set is made.
    MainBoxTabs::Views tabViews{m_menus, SSTab, TabPages, ListViews(), Text_AlarmInfo, *Lists, m_toolbar.bar, TrayArea};
    tabViews.debugSources = m_debugPage->SourceBoxList();
    tabViews.debugClear = m_debugPage->ClearButton();
    tabViews.debugSave = m_debugPage->SaveButton();
    tabViews.debugSend = m_debugPage->SendButton();
    tabViews.debugPorts = m_debugPage->Ports();
    tabViews.debugMessage = m_debugPage->Message();
    tabViews.debugIgnoreResponse = m_debugPage->IgnoreResponseBox();
    Tabs = new MainBoxTabs(*this, tabViews, m_debugPage->Console(), *this);
    // ListCommands comes before MainBoxToolbar, which takes its LastClicked() state, and
    // MainBoxMenus before it, which is passed by reference.
    Commands = new ListCommands(
        {m_menus, ListView_Unacked, UnackedModel, ListView_Acked, AckedModel, Text_AlarmInfo, SSTab, *Lists, this, m_choices},
        *this, this);
    MainBoxMenus::Views menuViews{m_menus, m_toolbar.ShowMap->menu(), SSTab, m_choices, this};
    // The unacknowledged tab prints the unacknowledged list; any other tab prints the acknowledged
    // one. Every row is printed, without a period.
    menuViews.printList = [this](int tab) {
        PrintEventList(SSTab->tabText(tab), tab == UnackedTab ? ListView_Unacked : ListView_Acked, false, false,
                       DateValue(), DateValue());
    };
    Menus = new MainBoxMenus(menuViews, *this, this);
    ToolbarCommands = new MainBoxToolbar({m_toolbar, m_menus, SSTab, ListView_Unacked, ListView_Acked, ListView_IDCodes,
                                          TreeView_Translations, Commands->LastClicked(), m_codeTabs->Chosen(),
                                          m_choices, m_menus.Menu_Popup_IDCode_Service, *Menus},
                                         *this, this);
    IDCodePopup = new IDCodePopupMenus({m_menus, TreeView_Translations, m_codeTabs->Chosen(), this}, this);
    resize(900, 600);


    // Registered last, so code reaching the window through MainWindow() finds it complete.
    SetMainWindow(this);
    SetTranslationView(this);
}

MainBox::~MainBox()
{
    // The registration is cleared only while it still points here, so a newer window's
    // registration survives this one's destruction.
    if (&MainWindow() == this)
        SetMainWindow(nullptr);
    if (&TranslationView() == this)
        SetTranslationView(nullptr);
    // These windows are made without a parent, so nothing else deletes them.
    delete m_startupInfo;
    delete m_splash;
    delete m_alarmPicture;
}

void MainBox::ConnectMenuCommands()
{
    const WindowMenus& m = m_menus;
    // Each action is paired with the command it runs; the list is connected in one loop below.
    const std::pair<QAction*, std::function<void()>> commands[] = {
        {m.Menu_File_Login, [this] { Menu_File_Login_Click(); }},
        {m.Menu_Exit, [this] { RequestClose(WindowClose::FormCode); }},
        {m.Menu_SimAlarm, [] { SimulatedAlarm::Enter(1); }},
        {m.Menu_Sim100Alarms, [] { SimulatedAlarm::Enter(100); }},
        {m.Menu_Update, [this] { ReloadTranslations(); }},
        {m.Menu_Help_About,
         [this] {
             // The about box deletes itself when closed, so each menu click makes a fresh one.
             auto* about = new AboutBox(this);
             about->setAttribute(Qt::WA_DeleteOnClose);
             about->show();
         }},
        {m.Menu_Popup_Translation_Edit,
         [this] { TranslationMenuCommands::EditTranslationFile(SSTab->currentIndex(), m_codeTabs->Chosen().translationFile,
                                                           m_codeEditor);
         }},
    };
    // The window is the connection context, so the commands are disconnected when it is destroyed.
    for (const auto& [item, command] : commands)
        connect(item, &QAction::triggered, this, command);
    connect(m_menus.Menu_Popup_Translation, &QMenu::aboutToShow, this, [this] {
        // The caption depends on the current tab; an empty caption keeps the item's previous text.
        const QString caption = TranslationMenuCommands::EditCaption(SSTab->currentIndex());
        if (!caption.isEmpty())
            m_menus.Menu_Popup_Translation_Edit->setText(caption);
    });
}

void MainBox::BuildTabs()
{
    auto* central = new QWidget(this);
    SSTab = new QTabWidget(central);
    SSTab->setObjectName("SSTab");
    ListView_Unacked = NewListView("ListView_Unacked", UnackedModel, central);
    ListView_Acked = NewListView("ListView_Acked", AckedModel, central);
    ListView_SysLog = NewListView("ListView_SysLog", SysLogHeaders, central);
    ListView_IDCodes = NewListView("ListView_IDCodes", IDCodeHeaders, central);
    ListView_Types = NewListView("ListView_Types", TypeHeaders, central);
    TreeView_Translations = new QTreeView(central);
    TreeView_Translations->setObjectName("TreeView_Translations");
    TreeView_Translations->setHeaderHidden(true);
    TreeView_Translations->setModel(m_translationTree);
    // CodeTabs recomputes the toolbar through this callback whenever its choice changes.
    m_codeTabs = new CodeTabs({TreeView_Translations, m_translationTree, ListView_IDCodes, IDCodeModel, TypeModel,
                               m_menus.Menu_Popup_Translation, m_menus.Menu_Popup_IDCode, m_choices,
                               [this] { CalcToolBar(); }},
                              this);

    // The tree stands left of the list on both code tabs; the visibility pass moves it.
    auto codePage = [](QWidget* list) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(2, 2, 2, 2);
        row->addWidget(list, 1);
        return page;
    };
    m_debugPage = new DebugPage;
    // The page order is the tab order; the tab constants used here and elsewhere (IdCodesTab,
    // DebugTab, UnackedTab, AckedTab) index into it.
    TabPages = {Page(ListView_Unacked), Page(ListView_Acked),     Page(ListView_SysLog),
                m_debugPage,            codePage(ListView_IDCodes), codePage(ListView_Types)};
    // The cast relies on the page at IdCodesTab being one made by codePage, whose layout is a
    // QHBoxLayout; the tree goes in front of the list.
    static_cast<QHBoxLayout*>(TabPages[IdCodesTab]->layout())->insertWidget(0, TreeView_Translations);
    for (QWidget* page : TabPages)
        SSTab->addTab(page, QString());

    Text_AlarmInfo = new QTextEdit(central);
    Text_AlarmInfo->setObjectName("Text_AlarmInfo");
    Text_AlarmInfo->setReadOnly(true);
    // Its height holds its lines and a few pixels; the text's own margin would not fit in them.
    Text_AlarmInfo->document()->setDocumentMargin(1);
    Text_AlarmInfo->setVisible(false);

    // Under the toolbar: the status text, then the tabs.
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Text_AlarmInfo);
    layout->addWidget(SSTab, 1);
    setCentralWidget(central);
}

WindowListViews MainBox::ListViews() const
{
    // The order of these views is the order WindowListViews takes them in.
    return {ListView_Unacked, ListView_Acked, ListView_SysLog, m_debugPage->List(),
            ListView_IDCodes, ListView_Types, TreeView_Translations};
}

void MainBox::RenumberEventLists()
{
    Lists->RenumberEventLists();
}

void MainBox::ListView_Unacked_ItemClick(const QString& key)
{
    // A key with no row gives row -1, which is passed on as it is.
    Lists->ShowSelectedEventInfo(ListView_Unacked, UnackedModel->RowOfKey(key));
}

void MainBox::BeginEventListFill()
{
    // The visibility before the fill is kept; both lists are hidden so their models can be
    // refilled without each row being drawn.
    m_listWasVisible = {ListView_Unacked->isVisible(), ListView_Acked->isVisible()};
    ListView_Unacked->setVisible(false);
    ListView_Acked->setVisible(false);
    UnackedModel->Clear();
    AckedModel->Clear();
}

void MainBox::ScrollEventListsToEnd()
{
    for (QTreeView* view : {ListView_Unacked, ListView_Acked}) {
        // An empty list is skipped, since it has no last row to scroll to.
        const int rows = view->model()->rowCount();
        if (rows == 0)
            continue;
        view->scrollTo(view->model()->index(rows - 1, 0));
        // Only the first row is deselected; a selection elsewhere stays.
        view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Deselect);
    }
}

void MainBox::EndEventListFill()
{
    // The lists were hidden only to fill fast; a window not yet shown keeps them as they are.
    ListView_Unacked->setVisible(true);
    ListView_Acked->setVisible(true);
    UnackedModel->Squeeze();
    AckedModel->Squeeze();
    repaint();
}

bool MainBox::CommentWindowsOpen() const
{
    return !DetailWindows::OpenCommentWindows().isEmpty();
}

void MainBox::SetStartupProgress(int value)
{
    // Progress only, with empty text.
    ShowStartupProgress(QString(), value);
}

void MainBox::ShowStartupProgress(const QString& text, int value)
{
    if (State().RunAsService)
        return;
    // The progress window is made on first use and stays until CloseStartupInfo.
    if (!m_startupInfo) {
        m_startupInfo = new StartupInfo;
        m_startupInfo->show();
    }
    m_startupInfo->ShowProgress(text, value);
}

void MainBox::CloseStartupInfo()
{
    // It is closed before it is deleted.
    if (m_startupInfo)
        m_startupInfo->close();
    delete m_startupInfo;
}

int MainBox::ShowMessage(const QString& text, int style)
{
    if (State().RunAsService) {
        // Nobody can answer a service: the preselected answer, and the log says what was asked.
        const int answer = PreselectedAnswer(style);
        WriteSysLog(text + " (" + GetText(answer == MsgBox::No ? 5001 : 5000) + ")", 2);
        return answer;
    }
    // Outside a service the user answers in a message box.
    return MessageBox::AskUser(text, style);
}

void MainBox::EndProgram()
{
    // After the shutdown only the end is left to do.
    if (State().QuitRequested) {
        End();
        return;
    }
    // Unlike CloseStation, this marks the close as the program's own before closing.
    State().ClosingByProgram = true;
    RequestClose(WindowClose::FormCode);
}

void MainBox::CloseStation()
{
    if (State().QuitRequested) {
        End();
        return;
    }
    RequestClose(WindowClose::FormCode);
}

void MainBox::End()
{
    // Without close calls, the event loop is left only when one is running, so an end before the
    // loop starts asks nothing of the application.
    if (m_closeCalls)
        m_closeCalls->End();
    else if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MainBox::RequestClose(int unloadMode)
{
    // A close asked for while QueryUnload is still deciding is stored and the open question is
    // answered No; closeEvent repeats the stored request once the question returns.
    if (m_inCloseQuery) {
        m_pendingUnloadMode = unloadMode;
        if (MessageBox* question = MessageBox::Current())
            question->Command_No_Click();
        return;
    }
    // closeEvent reads this mode to tell m_closeCalls why the window closes.
    m_unloadMode = unloadMode;
    close();
}

bool MainBox::TabAutomatic() const
{
    return m_menus.Menu_Show_TabAutomatic->isChecked();
}

int MainBox::CurrentTab() const
{
    return SSTab->currentIndex();
}

void MainBox::SetCurrentTab(int tab)
{
    // A tab outside the range or hidden is not chosen; the current tab stays.
    if (tab >= 0 && tab < TabCount && SSTab->isTabVisible(tab))
        SSTab->setCurrentIndex(tab);
}

int MainBox::WindowState() const
{
    // 1 while minimised, 0 in every other state.
    return isMinimized() ? 1 : 0;
}

void MainBox::SetWindowState(int state)
{
    if (State().RunAsService)
        return;
    // 1 minimises; any other value shows the window normally.
    if (state == 1)
        showMinimized();
    else
        showNormal();
}

void MainBox::ShowAndFocus()
{
    if (State().RunAsService)
        return;
    show();
    raise();
    activateWindow();
}

void MainBox::SetTopMost(Form form, bool topMost)
{
    // The alarm picture is shown again after its flag changes; without one nothing happens.
    if (form == Form::AlarmPicture) {
        if (m_alarmPicture) {
            m_alarmPicture->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
            m_alarmPicture->show();
        }
        return;
    }
    if (form != Form::MainBox)
        return;
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, topMost);
    // Nothing to do when the flag already has the asked value.
    if (flags == windowFlags())
        return;
    const bool shown = isVisible();
    // A window on screen is told in place: made anew, it would be hidden and shown again, its
    // lists laid out once more, at every alarm that brings it forward.
    if (QWindow* window = windowHandle(); shown && window) {
        // The widget's flags and the native window's flags are both changed, without recreating
        // the window.
        overrideWindowFlags(flags);
        window->setFlags(flags);
        return;
    }
    // Off screen the window is recreated with the new flags; a widget that was visible is hidden
    // by this and so shown again.
    setWindowFlags(flags);
    if (shown)
        show();
}

void MainBox::Beep()
{
    Bell::Ring();
}

void MainBox::CalcToolBar()
{
    ToolbarCommands->CalcToolBar();
}

void MainBox::PrintEventList(AlarmList list, const DateValue& from, const DateValue& to)
{
    const bool acked = list == AlarmList::Acked;
    // A period print covers the whole list between the two dates.
    PrintEventList(SSTab->tabText(acked ? AckedTab : UnackedTab), acked ? ListView_Acked : ListView_Unacked, false,
                   true, from, to);
}

void MainBox::PrintSelectedEventRows(AlarmList list, const QString& title)
{
    PrintEventList(title, list == AlarmList::Acked ? ListView_Acked : ListView_Unacked, true, false, DateValue(),
                   DateValue());
}

void MainBox::PrintEventList(const QString& title, QTreeView* list, bool selectedOnly, bool periodMode,
                             const DateValue& from, const DateValue& to)
{
    // Only the two alarm lists can be printed; any other view prints nothing.
    AlarmListModel* model = list == ListView_Unacked ? UnackedModel : list == ListView_Acked ? AckedModel : nullptr;
    if (!model)
        return;
    QList<PrintedListRow> rows;
    // Each row gives its key and whether it is selected, in model order; PrintListRows decides
    // which rows to print.
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append({model->KeyAt(row), list->selectionModel()->isRowSelected(row)});
    const QString pdfFile = PrintListRows(title, rows, selectedOnly, periodMode, from, to);
    // The operator asked for this printout and looks for it; the automatic ones go to the log only.
    if (!pdfFile.isEmpty() && !periodMode && !State().RunAsService)
        ShowMessage(GetText(PrintedListToPdfText) + " '" + QDir::toNativeSeparators(pdfFile) + "'", MsgBox::Information);
}

bool MainBox::DebugIgnoreResponse() const
{
    return m_debugPage->IgnoreResponse();
}

QString MainBox::DebugMessageText() const
{
    return m_debugPage->MessageText();
}

QString MainBox::DebugPortText() const
{
    return m_debugPage->PortText();
}

void MainBox::UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode)
{
    m_codeTabs->UpdateIDCodeItem(translation, idCode);
}

void MainBox::UpdateTranslationTreeIcons()
{
    m_codeTabs->UpdateTreeIcons();
}

void MainBox::ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode)
{
    m_codeTabs->ShowAliveTestExpiredIfSelected(translation, idCode);
}

void MainBox::RedrawIDCodeList()
{
    // Only a repaint; the model's data is not read again.
    ListView_IDCodes->viewport()->update();
}

void MainBox::Form_Resize()
{
    if (Tabs)
        Tabs->Form_Resize();
}

void MainBox::ApplyConfigView()
{
    // Applies the configured view settings to the window, its lists, the toolbar and the debug
    // page options.
    MainBoxView::Apply(
        {this, m_menus, m_toolbar.bar, ListViews(), Text_AlarmInfo, m_debugPage->HexCodeBox(), m_debugPage->ShowLastRowBox()});
}

void MainBox::SetRowColoring(bool on)
{
    MainBoxView::SetRowColouring(*UnackedModel, *AckedModel, on);
}

void MainBox::UpdateWindowTitle()
{
    const StationState& state = State();
    WindowTitleInput input;
    input.isNetworkClient = state.IsNetworkClient;
    input.isNetworkServer = state.IsNetworkServer;
    // A client counts as connected while the connection is not marked lost.
    input.clientConnected = !state.ConnectionLost;
    input.userLevel = state.UserLevel;
    input.userName = StationLink().LoggedInUserName();
    input.userSignature = StationLink().LoggedInUserSignature();
    input.serverAddress = LinkConfig().ServerAddress;
    // With no callback set, no clients are counted.
    input.connectedClients = m_connectedClientCount ? m_connectedClientCount() : 0;
    setWindowTitle(WindowTitle(input));
}

void MainBox::ApplyUserLevelRights()
{
    // The rights follow the user level and whether the server share is missing.
    const UserLevelRights rights = UserLevelRights::Of(State().UserLevel, State().NoServerShare);
    m_toolbar.EditIDCodes->setVisible(rights.editButtonsShown);
    m_toolbar.EditTypes->setVisible(rights.editButtonsShown);
    const WindowMenus& m = m_menus;
    const std::pair<QAction*, bool> items[] = {
        {m.Menu_Popup_IDCode_Edit, rights.idCodeEdit},
        {m.Menu_Popup_Translation_Edit, rights.translationEdit},
        {m.Menu_Popup_IDCode_SpecificTypeCode_Edit->menuAction(), rights.specificTypeCodeEdit},
        {m.Menu_File_Login, rights.login},
        {m.Menu_File_Logout, rights.logout},
        {m.Menu_AckAll, rights.ackAll},
        {m.Menu_Update, rights.update}};
    for (const auto& [item, enabled] : items)
        item->setEnabled(enabled);
    // The whole toolbar is enabled or disabled by one right, apart from the two edit buttons shown
    // or hidden above.
    m_toolbar.bar->setEnabled(rights.toolbarEnabled);
}

void MainBox::BuildTrayIcon()
{
    TrayArea = new QSystemTrayIcon(this);
    TrayArea->setObjectName("TrayArea");
    connect(TrayArea, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A single click or a double click on the tray icon brings the window back; other
        // activations are ignored.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            TrayArea_RestoreWindow();
    });
}

void MainBox::ShowTrayIcon()
{
    // Without a system tray nothing is shown.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    const QIcon icon = windowIcon();
    // With no window icon set, a standard computer icon is used.
    TrayArea->setIcon(icon.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : icon);
    TrayArea->setToolTip(GetText(100));
    TrayArea->show();
}

void MainBox::HideTrayIcon()
{
    TrayArea->hide();
}

void MainBox::TrayArea_RestoreWindow()
{
    // Nothing is restored before the main window has finished loading.
    if (!State().MainWindowLoaded)
        return;
    // Both minimised and maximised are cleared, so the window comes back at its normal size.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
}

void MainBox::BuildTranslationTree(const QStringList& nodes)
{
    m_codeTabs->BuildFromLink(nodes);
}

QString MainBox::ClearTranslationTree()
{
    return m_codeTabs->Clear();
}

QString MainBox::SelectedTranslationNodeText() const
{
    return m_codeTabs->SelectedNodeText();
}

bool MainBox::SelectTranslationNode(const QString& text, bool byPath)
{
    return m_codeTabs->SelectNode(text, byPath);
}

void MainBox::Menu_File_Login_Click()
{
    auto* login = new LoginBox(this);
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
}

void MainBox::ApplyCaptions(bool isNetworkClient)
{
    MainBoxCaptions::Apply({this, m_menus, SSTab, SysLogHeaders, IDCodeHeaders, TypeHeaders, TabPages[DebugTab]},
                           isNetworkClient);
}

void MainBox::DebugConsoleTick(int intervalMs)
{
    // The tab visibility is computed again only when the tick reports a change.
    if (m_debugPage->Tick(intervalMs))
        Tabs->CalcVisibility();
}

void MainBox::ReloadTranslations()
{
    // After the reload the code tabs are refreshed through this callback.
    TranslationMenuCommands::Reload([this] { m_codeTabs->Refresh(false); });
}

void MainBox::ShowAlarmPicture()
{
    // Made on first use without a parent; the destructor deletes it.
    if (!m_alarmPicture)
        m_alarmPicture = new AlarmPicture;
    m_alarmPicture->show();
}

void MainBox::SetAlarmPictureCaption(const QString& caption)
{
    if (m_alarmPicture)
        m_alarmPicture->setWindowTitle(caption);
}

void MainBox::RedrawEventList(AlarmList list)
{
    (list == AlarmList::Acked ? ListView_Acked : ListView_Unacked)->viewport()->update();
}

void MainBox::changeEvent(QEvent* event)
{
    // Activation runs Form_Activate; a state change such as minimising runs the resize handling
    // too.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void MainBox::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Every resize, after the base class, lays out the tabs again.
    Form_Resize();
}

void MainBox::CloseSplash()
{
    if (m_splash)
        m_splash->close();
}

void MainBox::Form_Activate()
{
    if (State().RunAsService)
        return;
    // Only the first activation sets focus and shows the splash; each later one closes a splash
    // that is still open.
    if (m_activated) {
        if (m_splash)
            m_splash->close();
        return;
    }
    m_activated = true;
    ListView_Unacked->setFocus();
    m_splash = new SplashBox;
    // The splash deletes itself when it closes.
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->show();
    m_splash->repaint();
}

void MainBox::closeEvent(QCloseEvent* event)
{
    // The mode is taken and reset, so a close not started by RequestClose, such as the window's
    // close button, is reported as FormControlMenu.
    const int unloadMode = std::exchange(m_unloadMode, int(WindowClose::FormControlMenu));
    m_inCloseQuery = true;
    // m_inCloseQuery is set while QueryUnload runs so RequestClose can see it; without close
    // calls, closing is never refused.
    const bool refused = m_closeCalls && m_closeCalls->QueryUnload(unloadMode);
    m_inCloseQuery = false;
    if (refused) {
        event->ignore();
        // A system shutdown or stop request that came during the question closes now.
        if (const int pending = std::exchange(m_pendingUnloadMode, -1); pending >= 0)
            QTimer::singleShot(0, this, [this, pending] { RequestClose(pending); });
        return;
    }
    event->accept();
    // An accepted close drops any stored request before Unload.
    m_pendingUnloadMode = -1;
    if (m_closeCalls)
        m_closeCalls->Unload();
}

void MainBox::ShowCommentBox(bool editable)
{
    // Comment and map windows are handled by DetailWindows.
    DetailWindows::ShowCommentBox(editable);
}

void MainBox::ShowMapBox()
{
    DetailWindows::ShowMapBox();
}
