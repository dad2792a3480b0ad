#include "mainwindow/MainBox.h"

#include "dialogs/DetailWindows.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/HeaderCaptionModel.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/menus/IDCodePopupMenus.h"
#include "mainwindow/lists/IDCodeRowCells.h"
#include "mainwindow/commands/ListCommands.h"
#include "mainwindow/lists/MouseDownFilter.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/menus/MainBoxToolbar.h"
#include "mainwindow/commands/TranslationMenuCommands.h"
#include "mainwindow/layout/FormPositions.h"
#include "mainwindow/layout/MainBoxCaptions.h"
#include "mainwindow/layout/MainBoxTabs.h"
#include "mainwindow/layout/MainBoxView.h"
#include "mainwindow/commands/UserLevelRights.h"
#include "mainwindow/layout/WindowTitle.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "mainwindow/lists/TypeCodeListModel.h"

#include "app/HousekeepingTimers.h"
#include "app/PortTimer.h"
#include "app/RelayOutput.h"
#include "app/SystemTimer.h"
#include "app/Shutdown.h"
#include "core/calls/StationLinkCalls.h"
#include "core/events/ListKey.h"
#include "core/events/cAlarm.h"
#include "intake/translations/TranslationState.h"
#include "core/forwarding/RelayLine.h"
#include "platform/SoundDevice.h"
#include "intake/entry/SimulatedAlarm.h"
#include "intake/translations/cTranslate.h"
#include "link/LinkSettings.h"
#include "core/log/DebugViewModel.h"
#include "core/log/SysLogListModel.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigLoader.h"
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
#include "editors/Setup.h"
#include "ports/PortSupervision.h"
#include "ports/TranslationRefresh.h"
#include "link/wire/StationLinkCommand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFontMetrics>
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

#include <utility>

namespace {
constexpr qint32 PrintedListToPdfText = 5402;

QTreeView* NewList(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setModel(model);
    return view;
}

QWidget* Page(QWidget* content)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return page;
}
}  // namespace

MainBox::MainBox(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainBox");
    UnackedModel = new AlarmListModel(this);
    AckedModel = new AlarmListModel(this);
    SysLogHeaders = new HeaderCaptionModel(this);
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

    BuildMenus();
    BuildToolbar();
    BuildTabs();
    Lists = new MainBoxLists({ListView_Unacked, UnackedModel, ListView_Acked, AckedModel,
                              {ListView_SysLog, ListView_IDCodes, ListView_Types}, Text_AlarmInfo, &m_showLastAlarm},
                             this);
    Commands = new ListCommands({ListView_Unacked, UnackedModel, Menu_Popup_Unacked, ListView_Acked, AckedModel,
                                 Menu_Popup_Acked, Text_AlarmInfo, SSTab, Lists, this, &m_mousePress},
                                *this, this);
    MainBoxMenus::Views menuViews{&m_named, Menu_File, Menu_Edit, Menu_Show_Map, SSTab, &m_showLastAlarm, this};
    menuViews.calcVisibility = [this] { CalcVisibility(); };
    menuViews.printList = [this](int tab) {
        PrintEventList(SSTab->tabText(tab), tab == UnackedTab ? ListView_Unacked : ListView_Acked, false, false,
                       DateValue(), DateValue());
    };
    Menus = new MainBoxMenus(menuViews, *this, this);
    ToolbarCommands = new MainBoxToolbar({&m_named, Toolbar, SSTab, ListView_Unacked, ListView_Acked, ListView_IDCodes,
                                          TreeView_Translations, &Commands->LastClicked(), &m_idCode,
                                          &m_showLastAlarm, Menu_Popup_IDCode_Service, Menus},
                                         *this, this);
    IDCodePopup = new IDCodePopupMenus({&m_named, Menu_Popup_IDCode, Menu_Popup_IDCode_Service,
                                        Action("Menu_Popup_IDCode_SpecificTypeCode_Edit")->menu(),
                                        Action("Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit")->menu(),
                                        TreeView_Translations, &m_idCode, this},
                                       this);
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Menu_AckAll", [this] { Commands->Menu_AckAll_Click(); }},
        {"Menu_Edit_SelectAll", [this] { Commands->Menu_Edit_SelectAll_Click(); }},
        {"Menu_Popup_Unacked_Close", [this] { Commands->Menu_Popup_Unacked_Close_Click(); }},
        {"Menu_Popup_Unacked_Comments", [this] { Commands->Menu_Popup_Comments_Click(ListView_Unacked); }},
        {"Menu_Popup_Unacked_Copy", [this] { Commands->Menu_Popup_Copy_Click(ListView_Unacked); }},
        {"Menu_Popup_Unacked_Print", [this] { Commands->Menu_Popup_Print_Click(ListView_Unacked); }},
        {"Menu_Popup_Acked_Comments", [this] { Commands->Menu_Popup_Comments_Click(ListView_Acked); }},
        {"Menu_Popup_Acked_Copy", [this] { Commands->Menu_Popup_Copy_Click(ListView_Acked); }},
        {"Menu_Popup_Acked_Print", [this] { Commands->Menu_Popup_Print_Click(ListView_Acked); }},
        {"Menu_Popup_Acked_Archive", [this] { Commands->Menu_Popup_Acked_Archive_Click(); }},
    };
    for (const auto& [name, command] : commands)
        connect(Action(name), &QAction::triggered, this, command);
    MainBoxTabs::Views tabViews{&m_named, SSTab, TabPages, ListViews(), Text_AlarmInfo, Lists, Toolbar, &TrayArea};
    tabViews.debugSources = {Check_Debug_Port.begin(), Check_Debug_Port.end()};
    tabViews.debugClear = Command_Debug_Clear;
    tabViews.debugSave = Command_Debug_Save;
    tabViews.debugSend = Command_Debug_Send;
    tabViews.debugPorts = Combo_Debug_Ports;
    tabViews.debugMessage = Combo_Debug_Message;
    tabViews.debugIgnoreResponse = Check_Debug_IgnoreResponse;
    Tabs = new MainBoxTabs(*this, tabViews, m_debugConsole, *this);
    resize(900, 600);

    Timer_Open = new QTimer(this);
    Timer_Open->setObjectName("Timer_Open");
    Timer_Open->setInterval(OpenFirstIntervalMs);
    connect(Timer_Open, &QTimer::timeout, this, &MainBox::Timer_Open_Timer);
    Timer_System = new QTimer(this);
    Timer_System->setObjectName("Timer_System");
    connect(Timer_System, &QTimer::timeout, this, &MainBox::Timer_System_Timer);
    Timer_KeepAlive = new QTimer(this);
    Timer_KeepAlive->setObjectName("Timer_KeepAlive");
    Timer_KeepAlive->setInterval(KeepAliveIntervalMs);
    connect(Timer_KeepAlive, &QTimer::timeout, this, &MainBox::Timer_KeepAlive_Timer);
    // These two tick through every wait of the start-up.
    Timer_Timer = new QTimer(this);
    Timer_Timer->setObjectName("Timer_Timer");
    Timer_Timer->setInterval(TimerIntervalMs);
    connect(Timer_Timer, &QTimer::timeout, this, &MainBox::Timer_Timer_Timer);
    Timer_Timer->start();
    Timer_HTTP = new QTimer(this);
    Timer_HTTP->setObjectName("Timer_HTTP");
    Timer_HTTP->setInterval(HttpIntervalMs);
    connect(Timer_HTTP, &QTimer::timeout, this, &MainBox::Timer_HTTP_Timer);
    Timer_HTTP->start();
    MMControl = new SoundDevice(this);
    MMControl->setObjectName("MMControl");
    connect(MMControl, &SoundDevice::Done, this, &MainBox::MMControl_Done);

    SetMainWindow(this);
    SetTranslationView(this);
}

MainBox::~MainBox()
{
    if (&MainWindow() == this)
        SetMainWindow(nullptr);
    if (&TranslationView() == this)
        SetTranslationView(nullptr);
    delete m_startupInfo;
    delete m_splash;
    delete m_alarmPicture;
}

QAction* MainBox::AddItem(QMenu* menu, const QString& name)
{
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    m_named.AddItem(name, action);
    return action;
}

QAction* MainBox::AddSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    m_named.AddItem(name, separator);
    return separator;
}

QMenu* MainBox::AddMenu(QMenu* parentMenu, const QString& name)
{
    QMenu* menu = parentMenu ? parentMenu->addMenu(name) : new QMenu(name, this);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_named.AddItem(name, menu->menuAction());
    return menu;
}

void MainBox::BuildMenus()
{
    Menu_File = AddMenu(nullptr, "Menu_File");
    connect(AddItem(Menu_File, "Menu_File_Login"), &QAction::triggered, this, &MainBox::Menu_File_Login_Click);
    Action("Menu_File_Login")->setVisible(false);
    AddItem(Menu_File, "Menu_File_Logout");
    Action("Menu_File_Logout")->setVisible(false);
    AddSeparator(Menu_File, "Menu_Del17")->setVisible(false);
    AddItem(Menu_File, "Menu_AckAll")->setShortcut(Qt::Key_F9);
    AddSeparator(Menu_File, "Menu_Del11");
    AddItem(Menu_File, "Menu_File_SoundStop")->setShortcut(Qt::Key_F12);
    AddItem(Menu_File, "Menu_ShowLast")->setCheckable(true);
    AddSeparator(Menu_File, "Menu_Del2");
    AddItem(Menu_File, "Menu_SetClock")->setVisible(false);
    AddSeparator(Menu_File, "Menu_Del1")->setVisible(false);
    AddItem(Menu_File, "Menu_File_Print");
    AddSeparator(Menu_File, "Menu_Del10");
    connect(AddItem(Menu_File, "Menu_File_Setup"), &QAction::triggered, this, &MainBox::Menu_File_Setup_Click);
    AddSeparator(Menu_File, "Menu_Del18");
    connect(AddItem(Menu_File, "Menu_Exit"), &QAction::triggered, this, [this] { RequestClose(Shutdown::FormCode); });

    Menu_Simulate = AddMenu(nullptr, "Menu_Simulate");
    connect(AddItem(Menu_Simulate, "Menu_SimAlarm"), &QAction::triggered, this, &MainBox::Menu_SimAlarm_Click);
    QAction* sim100 = AddItem(Menu_Simulate, "Menu_Sim100Alarms");
    sim100->setText("100 L&arm...");
    connect(sim100, &QAction::triggered, this, &MainBox::Menu_Sim100Alarms_Click);
    AddItem(Menu_Simulate, "Menu_LoadEvents")->setText("&LoadEvents (pack and load)");

    Menu_Show = AddMenu(nullptr, "Menu_Show");
    for (const char* name : {"Menu_Show_SysLog", "Menu_Show_Debug", "Menu_Show_IdCodes", "Menu_Show_Types"}) {
        QAction* item = AddItem(Menu_Show, name);
        item->setCheckable(true);
        connect(item, &QAction::toggled, this, &MainBox::CalcVisibility);
    }
    AddSeparator(Menu_Show, "Menu_Del4")->setVisible(false);
    Menu_Show_Map = AddMenu(Menu_Show, "Menu_Show_Map");
    Menu_Show_Map->menuAction()->setVisible(false);
    AddItem(Menu_Show_Map, "Menu_Show_Maps")->setText("?");
    AddSeparator(Menu_Show, "Menu_Show_TabAutomatic_Del");
    AddItem(Menu_Show, "Menu_Show_TabAutomatic")->setCheckable(true);

    Menu_Edit = AddMenu(nullptr, "Menu_Edit");
    connect(AddItem(Menu_Edit, "Menu_Update"), &QAction::triggered, this, &MainBox::Menu_Update_Click);
    AddSeparator(Menu_Edit, "Menu_Del5");
    AddItem(Menu_Edit, "Menu_Edit_PrinterFont");
    AddSeparator(Menu_Edit, "Menu_Del9");
    AddItem(Menu_Edit, "Menu_Edit_SelectAll")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

    Menu_Help = AddMenu(nullptr, "Menu_Help");
    connect(AddItem(Menu_Help, "Menu_Help_About"), &QAction::triggered, this, [this] {
        auto* about = new AboutBox(this);
        about->setAttribute(Qt::WA_DeleteOnClose);
        about->show();
    });

    for (QMenu* menu : {Menu_File, Menu_Simulate, Menu_Show, Menu_Edit, Menu_Help})
        menuBar()->addMenu(menu);

    // Popups only; they never stand in the menu bar.
    Menu_Popup_Unacked = AddMenu(nullptr, "Menu_Popup_Unacked");
    AddItem(Menu_Popup_Unacked, "Menu_Popup_Unacked_Comments");
    AddSeparator(Menu_Popup_Unacked, "Menu_Del12");
    AddItem(Menu_Popup_Unacked, "Menu_Popup_Unacked_Copy");
    AddItem(Menu_Popup_Unacked, "Menu_Popup_Unacked_Print");
    AddSeparator(Menu_Popup_Unacked, "Menu_Del13");
    AddItem(Menu_Popup_Unacked, "Menu_Popup_Unacked_Close");
    Menu_Popup_Acked = AddMenu(nullptr, "Menu_Popup_Acked");
    AddItem(Menu_Popup_Acked, "Menu_Popup_Acked_Comments");
    AddSeparator(Menu_Popup_Acked, "Menu_Del14");
    AddItem(Menu_Popup_Acked, "Menu_Popup_Acked_Copy");
    AddItem(Menu_Popup_Acked, "Menu_Popup_Acked_Print");
    AddSeparator(Menu_Popup_Acked, "Menu_Del15");
    AddItem(Menu_Popup_Acked, "Menu_Popup_Acked_Archive");
    Menu_Popup_IDCode = AddMenu(nullptr, "Menu_Popup_IDCode");
    AddItem(Menu_Popup_IDCode, "Menu_Popup_IDCode_Comments");
    AddItem(Menu_Popup_IDCode, "Menu_Popup_IDCode_Edit");
    AddItem(Menu_Popup_IDCode, "Menu_Popup_IDCode_ResetAliveTestTimer");
    Menu_Popup_IDCode_Service = AddMenu(Menu_Popup_IDCode, "Menu_Popup_IDCode_Service");
    AddItem(Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_InUse");
    AddItem(Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_LoggingOnly");
    AddItem(Menu_Popup_IDCode_Service, "Menu_Popup_IDCode_Service_Period");
    // The popup's helper comes with the tree it reads, after the tabs.
    AddMenu(Menu_Popup_IDCode, "Menu_Popup_IDCode_SpecificTypeCode_Edit");
    AddMenu(Menu_Popup_IDCode, "Menu_Popup_IDCode_SpecificSIAContactIDCode_Edit");
    Menu_Popup_Translation = AddMenu(nullptr, "Menu_Popup_Translation");
    connect(Menu_Popup_Translation, &QMenu::aboutToShow, this, &MainBox::Menu_Popup_Translation_Click);
    connect(AddItem(Menu_Popup_Translation, "Menu_Popup_Translation_Edit"), &QAction::triggered, this,
            &MainBox::Menu_Popup_Translation_Edit_Click);
}

void MainBox::Menu_File_Setup_Click()
{
    if (!m_setup) {
        m_setup = new Setup(this);
        m_setup->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_setup->show();
    m_setup->raise();
    m_setup->activateWindow();
}

void MainBox::BuildToolbar()
{
    Toolbar = addToolBar("Toolbar");
    Toolbar->setObjectName("Toolbar");
    const QList<std::pair<const char*, QStyle::StandardPixmap>> buttons = {
        {"CloseAll", QStyle::SP_DialogApplyButton},  {"CloseAlarm", QStyle::SP_DialogOkButton},
        {"SoundStop", QStyle::SP_MediaVolumeMuted},  {"ShowLast", QStyle::SP_ArrowDown},
        {"PrintSelected", QStyle::SP_FileIcon},      {"Update", QStyle::SP_BrowserReload},
        {"ShowMap", QStyle::SP_DirHomeIcon},         {"ShowComments", QStyle::SP_FileDialogDetailedView},
        {"EditIDCodes", QStyle::SP_FileDialogListView}, {"EditTypes", QStyle::SP_FileDialogContentsView},
        {"SetService", QStyle::SP_ComputerIcon}};
    for (const auto& [key, icon] : buttons) {
        QAction* button = Toolbar->addAction(style()->standardIcon(icon), key);
        button->setObjectName(key);
        m_named.AddButton(key, button);
    }
    m_named.ToolbarButton("ShowLast")->setCheckable(true);
    m_named.ToolbarButton("ShowMap")->setMenu(new QMenu(this));
    m_named.ToolbarButton("SetService")->setMenu(new QMenu(this));
}

QWidget* MainBox::BuildDebugTab()
{
    auto* page = new QWidget;
    List_Debug = NewList("List_Debug", &DebugView(), page);
    List_Debug->setSelectionMode(QAbstractItemView::SingleSelection);
    List_Debug->header()->hide();
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    List_Debug->setFont(fixed);

    auto* sources = new QHBoxLayout;
    for (int index = 0; index < DebugSourceBoxes; ++index) {
        auto* box = new QCheckBox(page);
        box->setObjectName(QStringLiteral("Check_Debug_Port_%1").arg(index));
        box->setVisible(false);
        connect(box, &QCheckBox::toggled, this, [index](bool on) { DebugView().SetSourceChecked(index, on); });
        Check_Debug_Port[size_t(index)] = box;
        sources->addWidget(box);
    }
    auto newCheck = [page](const char* name) {
        auto* box = new QCheckBox(page);
        box->setObjectName(name);
        return box;
    };
    Check_Debug_HexCode = newCheck("Check_Debug_HexCode");
    connect(Check_Debug_HexCode, &QCheckBox::toggled, this, [](bool on) { DebugView().SetHexCode(on); });
    Check_Debug_ShowLastRow = newCheck("Check_Debug_ShowLastRow");
    connect(Check_Debug_ShowLastRow, &QCheckBox::toggled, this, [](bool on) { DebugView().SetShowLastRow(on); });
    Check_Debug_IgnoreResponse = newCheck("Check_Debug_IgnoreResponse");
    connect(Check_Debug_IgnoreResponse, &QCheckBox::clicked, this, &MainBox::Check_Debug_IgnoreResponse_Click);
    auto newButton = [page](const char* name) {
        auto* button = new QPushButton(page);
        button->setObjectName(name);
        return button;
    };
    Command_Debug_Clear = newButton("Command_Debug_Clear");
    connect(Command_Debug_Clear, &QPushButton::clicked, this, &MainBox::Command_Debug_Clear_Click);
    Command_Debug_Save = newButton("Command_Debug_Save");
    connect(Command_Debug_Save, &QPushButton::clicked, this, &MainBox::Command_Debug_Save_Click);
    Command_Debug_Send = newButton("Command_Debug_Send");
    Command_Debug_Send->setText(">");
    connect(Command_Debug_Send, &QPushButton::clicked, this, &MainBox::Command_Debug_Send_Click);
    Combo_Debug_Ports = new QComboBox(page);
    Combo_Debug_Ports->setObjectName("Combo_Debug_Ports");
    connect(Combo_Debug_Ports, &QComboBox::currentTextChanged, this, &MainBox::Combo_Debug_Ports_Change);
    Combo_Debug_Message = new QComboBox(page);
    Combo_Debug_Message->setObjectName("Combo_Debug_Message");
    Combo_Debug_Message->setEditable(true);
    // The history is the console's: Enter must not add to the list by itself.
    Combo_Debug_Message->setInsertPolicy(QComboBox::NoInsert);
    Combo_Debug_Message->lineEdit()->installEventFilter(this);

    sources->addStretch();
    // One row under the source boxes, each control as wide as designed (twips).
    auto* commands = new QHBoxLayout;
    const std::pair<QWidget*, int> row[] = {{Command_Debug_Clear, 1395}, {Command_Debug_Save, 1395},
                                            {Check_Debug_HexCode, 1995}, {Check_Debug_ShowLastRow, 2235},
                                            {Combo_Debug_Ports, 2595},  {Combo_Debug_Message, 2595},
                                            {Command_Debug_Send, 675},  {Check_Debug_IgnoreResponse, 1875}};
    for (const auto& [control, twips] : row) {
        control->setMinimumWidth(twips / 15);
        commands->addWidget(control);
    }
    commands->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(List_Debug, 1);
    layout->addLayout(sources);
    layout->addLayout(commands);
    return page;
}

void MainBox::BuildTabs()
{
    auto* central = new QWidget(this);
    SSTab = new QTabWidget(central);
    SSTab->setObjectName("SSTab");
    ListView_Unacked = NewList("ListView_Unacked", UnackedModel, central);
    ListView_Acked = NewList("ListView_Acked", AckedModel, central);
    ListView_SysLog = NewList("ListView_SysLog", SysLogHeaders, central);
    ListView_IDCodes = NewList("ListView_IDCodes", IDCodeHeaders, central);
    ListView_Types = NewList("ListView_Types", TypeHeaders, central);
    TreeView_Translations = new QTreeView(central);
    TreeView_Translations->setObjectName("TreeView_Translations");
    TreeView_Translations->setHeaderHidden(true);
    TreeView_Translations->setModel(m_translationTree);
    // Pressed, not clicked: a right press chooses the node or row too, as the popups need.
    connect(TreeView_Translations, &QTreeView::pressed, this, &MainBox::TreeView_Translations_NodeClick);
    new MouseDownFilter(TreeView_Translations, [this](qint16 button, qint16 shift) {
        TreeView_Translations_MouseDown(button, shift);
    });
    ListView_IDCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView_IDCodes->header()->setSectionsClickable(true);
    connect(ListView_IDCodes->header(), &QHeaderView::sectionClicked, this, &MainBox::ListView_IDCodes_ColumnClick);
    connect(ListView_IDCodes, &QTreeView::pressed, this, &MainBox::ListView_IDCodes_ItemClick);
    // A row chosen with the keyboard counts as a click with the last mouse button.
    connect(ListView_IDCodes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (QApplication::mouseButtons() == Qt::NoButton && current.isValid())
                    ListView_IDCodes_ItemClick(current);
            });
    new MouseDownFilter(ListView_IDCodes, [this](qint16 button, qint16 shift) {
        ListView_IDCodes_MouseDown(button, shift);
    });

    // The tree stands left of the list on both code tabs; the visibility pass moves it.
    auto codePage = [](QWidget* list) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(2, 2, 2, 2);
        row->addWidget(list, 1);
        return page;
    };
    TabPages = {Page(ListView_Unacked), Page(ListView_Acked),     Page(ListView_SysLog),
                BuildDebugTab(),        codePage(ListView_IDCodes), codePage(ListView_Types)};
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
    return {ListView_Unacked, ListView_Acked, ListView_SysLog, List_Debug,
            ListView_IDCodes, ListView_Types, TreeView_Translations};
}

QAction* MainBox::Action(const QString& name) const
{
    return m_named.Action(name);
}

QAction* MainBox::ToolbarButton(const QString& key) const
{
    return m_named.ToolbarButton(key);
}

void MainBox::RenumberEventLists()
{
    Lists->RenumberEventLists();
}

void MainBox::ListView_Unacked_ItemClick(const QString& key)
{
    Lists->ShowSelectedEventInfo(ListView_Unacked, UnackedModel->RowOfKey(key));
}

void MainBox::BeginEventListFill()
{
    m_listWasVisible = {ListView_Unacked->isVisible(), ListView_Acked->isVisible()};
    ListView_Unacked->setVisible(false);
    ListView_Acked->setVisible(false);
    UnackedModel->Clear();
    AckedModel->Clear();
}

void MainBox::ScrollEventListsToEnd()
{
    for (QTreeView* view : {ListView_Unacked, ListView_Acked}) {
        const int rows = view->model()->rowCount();
        if (rows == 0)
            continue;
        view->scrollTo(view->model()->index(rows - 1, 0));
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

int MainBox::UnackedRowCount() const
{
    return UnackedModel->rowCount();
}

QString MainBox::UnackedRowKey(int position) const
{
    return UnackedModel->KeyAt(position);
}

int MainBox::UnackedRowImage(int position) const
{
    return UnackedModel->data(UnackedModel->index(position, 0), AlarmListModel::IconRole).toInt();
}

bool MainBox::CommentWindowsOpen() const
{
    return !DetailWindows::OpenCommentWindows().isEmpty();
}

void MainBox::SetStartupProgress(int value)
{
    ShowStartupProgress(QString(), value);
}

void MainBox::ShowStartupProgress(const QString& text, int value)
{
    if (State().RunAsService)
        return;
    if (!m_startupInfo) {
        m_startupInfo = new StartupInfo;
        m_startupInfo->show();
    }
    m_startupInfo->ShowProgress(text, value);
}

void MainBox::CloseStartupInfo()
{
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
    return MessageBox::AskUser(text, style);
}

void MainBox::EndProgram()
{
    // After the shutdown only the end is left to do.
    if (State().QuitRequested) {
        End();
        return;
    }
    State().ClosingByProgram = true;
    RequestClose(Shutdown::FormCode);
}

void MainBox::CloseStation()
{
    if (State().QuitRequested) {
        End();
        return;
    }
    RequestClose(Shutdown::FormCode);
}

void MainBox::End()
{
    for (QTimer* timer : {Timer_Open, Timer_System, Timer_Timer, Timer_HTTP, Timer_KeepAlive})
        timer->stop();
    // Before the event loop runs (an exit of the start) there is no loop to leave, and leaving
    // one that is not there would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void MainBox::RequestClose(int unloadMode)
{
    if (m_inCloseQuery) {
        m_pendingUnloadMode = unloadMode;
        if (MessageBox* question = MessageBox::Current())
            question->Command_No_Click();
        return;
    }
    m_unloadMode = unloadMode;
    close();
}

QString MainBox::DebugSourceKey(const QString& caption)
{
    return QStringLiteral("Settings/Check_Debug_Port_") + caption;
}

bool MainBox::TabAutomatic() const
{
    return Action("Menu_Show_TabAutomatic")->isChecked();
}

int MainBox::CurrentTab() const
{
    return SSTab->currentIndex();
}

void MainBox::SetCurrentTab(int tab)
{
    if (tab >= 0 && tab < TabCount && SSTab->isTabVisible(tab))
        SSTab->setCurrentIndex(tab);
}

int MainBox::WindowState() const
{
    return isMinimized() ? 1 : 0;
}

void MainBox::SetWindowState(int state)
{
    if (State().RunAsService)
        return;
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
    if (form == Form::AlarmPicture) {
        if (m_alarmPicture) {
            m_alarmPicture->setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
            m_alarmPicture->show();
        }
        return;
    }
    if (form != Form::MainBox)
        return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    if (shown)
        show();
}

void MainBox::Beep()
{
    QApplication::beep();
}

void MainBox::CalcToolBar()
{
    ToolbarCommands->CalcToolBar();
}

void MainBox::BuildMapMenu()
{
    Menus->BuildMapMenu();
}

void MainBox::Menu_ShowLast_Click()
{
    Action("Menu_ShowLast")->trigger();
}

void MainBox::PrintEventList(int listIndex, const DateValue& from, const DateValue& to)
{
    if (listIndex != UnackedTab && listIndex != AckedTab)
        return;
    PrintEventList(SSTab->tabText(listIndex), listIndex == UnackedTab ? ListView_Unacked : ListView_Acked, false,
                   true, from, to);
}

void MainBox::PrintSelectedEventRows(int listIndex, const QString& title)
{
    PrintEventList(title, listIndex == 1 ? ListView_Acked : ListView_Unacked, true, false, DateValue(), DateValue());
}

void MainBox::PrintEventList(const QString& title, QTreeView* list, bool selectedOnly, bool periodMode,
                             const DateValue& from, const DateValue& to)
{
    AlarmListModel* model = list == ListView_Unacked ? UnackedModel : list == ListView_Acked ? AckedModel : nullptr;
    if (!model)
        return;
    QList<PrintedListRow> rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append({model->KeyAt(row), list->selectionModel()->isRowSelected(row)});
    const QString pdfFile = PrintListRows(title, rows, selectedOnly, periodMode, from, to);
    // The operator asked for this printout and looks for it; the automatic ones go to the log only.
    if (!pdfFile.isEmpty() && !periodMode && !State().RunAsService)
        ShowMessage(GetText(PrintedListToPdfText) + " '" + QDir::toNativeSeparators(pdfFile) + "'", MsgBox::Information);
}

bool MainBox::DebugIgnoreResponse() const
{
    return Check_Debug_IgnoreResponse->isChecked() && Check_Debug_IgnoreResponse->isVisible();
}

QString MainBox::DebugMessageText() const
{
    return Combo_Debug_Message->currentText();
}

QString MainBox::DebugPortText() const
{
    return Combo_Debug_Ports->currentText();
}

void MainBox::UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode)
{
    if (m_idCode.translation.get() == &translation)
        IDCodeModel->UpdateIDCode(translation, idCode);
}

void MainBox::UpdateTranslationTreeIcons()
{
    if (!Config().ViewAliveTestStatusInTree)
        return;
    m_translationTree->SetAliveTestImages(TranslationTreeModel::OverdueTranslations(TranslationData().Translations));
}

void MainBox::ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode)
{
    if (m_idCode.translation.get() != &translation || m_idCode.index < 1 ||
        m_idCode.index > translation.m_IdCodes.Count() ||
        translation.m_IdCodes.At(m_idCode.index - 1).get() != &idCode)
        return;
    IDCodeModel->UpdateIDCode(translation, idCode);
}

void MainBox::RedrawIDCodeList()
{
    ListView_IDCodes->viewport()->update();
}

void MainBox::CalcVisibility()
{
    if (Tabs)
        Tabs->CalcVisibility();
}

void MainBox::Form_Resize()
{
    if (Tabs)
        Tabs->Form_Resize();
}

void MainBox::SSTab_Click(int previousTab)
{
    Tabs->SSTab_Click(previousTab);
}

void MainBox::SSTab_DblClick()
{
    Tabs->SSTab_DblClick();
}

void MainBox::SSTab_MouseDown(qint16 shift)
{
    Tabs->SSTab_MouseDown(shift);
}

qint16 MainBox::LastTabShift() const
{
    return Tabs->LastTabShift();
}

void MainBox::ApplyConfigView()
{
    MainBoxView::Apply(
        {this, &m_named, Toolbar, ListViews(), Text_AlarmInfo, Check_Debug_HexCode, Check_Debug_ShowLastRow});
}

void MainBox::SetRowColoring(bool on)
{
    m_rowColoring = MainBoxView::SetRowColouring(*UnackedModel, *AckedModel, on);
}

void MainBox::UpdateWindowTitle()
{
    const StationState& state = State();
    WindowTitleInput input;
    input.isNetworkClient = state.IsNetworkClient;
    input.isNetworkServer = state.IsNetworkServer;
    input.clientConnected = !state.ConnectionLost;
    input.userLevel = state.UserLevel;
    input.userName = StationLink().LoggedInUserName();
    input.userSignature = StationLink().LoggedInUserSignature();
    input.serverAddress = LinkConfig().ServerAddress;
    input.connectedClients = m_connectedClientCount ? m_connectedClientCount() : 0;
    setWindowTitle(WindowTitle(input));
}

void MainBox::ApplyUserLevelRights()
{
    const UserLevelRights rights = UserLevelRights::Of(State().UserLevel, State().NoServerShare);
    ToolbarButton("EditIDCodes")->setVisible(rights.editButtonsShown);
    ToolbarButton("EditTypes")->setVisible(rights.editButtonsShown);
    const std::pair<const char*, bool> items[] = {
        {"Menu_Popup_IDCode_Edit", rights.idCodeEdit},
        {"Menu_Popup_Translation_Edit", rights.translationEdit},
        {"Menu_Popup_IDCode_SpecificTypeCode_Edit", rights.specificTypeCodeEdit},
        {"Menu_File_Login", rights.login},
        {"Menu_File_Logout", rights.logout},
        {"Menu_AckAll", rights.ackAll},
        {"Menu_Update", rights.update}};
    for (const auto& [name, enabled] : items)
        Action(name)->setEnabled(enabled);
    Toolbar->setEnabled(rights.toolbarEnabled);
}

void MainBox::ShowTrayIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!TrayArea) {
        TrayArea = new QSystemTrayIcon(this);
        TrayArea->setObjectName("TrayArea");
        connect(TrayArea, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                TrayArea_RestoreWindow();
        });
    }
    const QIcon icon = windowIcon();
    TrayArea->setIcon(icon.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : icon);
    TrayArea->setToolTip(GetText(100));
    TrayArea->show();
}

void MainBox::HideTrayIcon()
{
    if (TrayArea)
        TrayArea->hide();
}

void MainBox::TrayArea_RestoreWindow()
{
    if (!State().MainWindowLoaded)
        return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    show();
    raise();
    activateWindow();
}

void MainBox::RefreshTranslationTree(bool firstLoad)
{
    const QModelIndex selected = TreeView_Translations->currentIndex();
    const QString path = selected.isValid() ? TranslationTreeModel::FullPath(selected) : QString();
    ReconcilePortTranslations(firstLoad);
    IDCodeModel->Clear();
    TypeModel->SetTranslation(nullptr);
    m_translationTree->Rebuild();
    TreeView_Translations->expandAll();
    m_idCode.translationFile.clear();
    m_idCode.translation = nullptr;
    const QModelIndex again = m_translationTree->FindPath(path);
    if (again.isValid()) {
        TreeView_Translations->setCurrentIndex(again);
        TreeView_Translations_NodeClick(again);
    }
    m_idCode.ForgetIDCode();
    UpdateTranslationTreeIcons();
}

void MainBox::BuildTranslationTree(const QStringList& nodes)
{
    m_translationTree->RebuildFromLink(nodes);
    TreeView_Translations->expandAll();
    m_idCode.translationFile.clear();
    m_idCode.translation = nullptr;
    m_idCode.item = QPersistentModelIndex();
}

QString MainBox::ClearTranslationTree()
{
    const QModelIndex selected = TreeView_Translations->currentIndex();
    const QString path = selected.isValid() ? TranslationTreeModel::FullPath(selected) : QString();
    m_idCode.index = -1;
    IDCodeModel->Clear();
    m_translationTree->clear();
    m_idCode.translation = nullptr;
    m_idCode.item = QPersistentModelIndex();
    return path;
}

QString MainBox::SelectedTranslationNodeText() const
{
    const QModelIndex selected = TreeView_Translations->currentIndex();
    return selected.isValid() ? selected.data().toString() : QString();
}

bool MainBox::SelectTranslationNode(const QString& text, bool byPath)
{
    const QModelIndex node = byPath ? m_translationTree->FindPath(text) : m_translationTree->FindLinkNodeText(text);
    if (node.isValid()) {
        TreeView_Translations->setCurrentIndex(node);
        TreeView_Translations_NodeClick(node);
    }
    m_idCode.ForgetIDCode();
    return node.isValid();
}

void MainBox::Menu_File_Login_Click()
{
    auto* login = new LoginBox(this);
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
}

void MainBox::TreeView_Translations_NodeClick(const QModelIndex& node)
{
    // Port and slot nodes show nothing; only translation nodes are without children.
    if (node.isValid() && !m_translationTree->hasChildren(node)) {
        const QString name = node.data().toString();
        if (name != m_idCode.translationFile || IDCodeModel->rowCount() == 0)
            FillTranslationLists(name);
        const bool mayEdit = !UserLevelRights::ClientBelowFirstLevel();
        if (m_mousePress.button == 2 && mayEdit)
            Menu_Popup_Translation->popup(QCursor::pos());
    }
    CalcToolBar();
}

void MainBox::FillTranslationLists(const QString& name)
{
    IDCodeModel->Clear();
    TypeModel->SetTranslation(nullptr);
    if (const std::shared_ptr<cTranslate> translation = FindTranslation(name)) {
        m_idCode.translation = translation;
        IDCodeModel->SetTranslation(translation);
        TypeModel->SetTranslation(translation);
    }
    m_idCode.translationFile = name;
    m_idCode.ForgetIDCode();
}

void MainBox::TreeView_Translations_MouseDown(qint16 button, qint16 shift)
{
    m_mousePress.button = button;
    m_mousePress.shift = shift;
}

void MainBox::ListView_IDCodes_MouseDown(qint16 button, qint16 shift)
{
    m_mousePress.button = button;
    m_mousePress.shift = shift;
}

void MainBox::ListView_IDCodes_ItemClick(const QModelIndex& item)
{
    if (!m_idCode.translation || !item.isValid())
        return;
    const QModelIndex row = item.sibling(item.row(), 0);
    m_idCode.index = NumberOfListKey(row.data(IDCodeListModel::KeyRole).toString());
    m_idCode.item = row;
    CalcToolBar();
    if (m_mousePress.button != 2)
        return;
    if (UserLevelRights::ClientBelowFirstLevel())
        return;
    Menu_Popup_IDCode->popup(QCursor::pos());
}

void MainBox::ListView_IDCodes_ColumnClick(int column)
{
    QHeaderView* header = ListView_IDCodes->header();
    switch (IDCodeModel->SortByColumn(column)) {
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

bool MainBox::AddDebugSource(const QString& caption, bool checked)
{
    QList<DebugViewModel::Source> sources = DebugView().Sources();
    if (sources.size() >= DebugSourceBoxes)
        return false;
    QStringList captions;
    for (const DebugViewModel::Source& source : sources)
        captions << source.caption;
    captions << caption;
    DebugView().SetSources(captions);
    for (int index = 0; index < sources.size(); ++index)
        DebugView().SetSourceChecked(index, sources[index].checked);
    QCheckBox* box = Check_Debug_Port[size_t(captions.size() - 1)];
    box->setText(caption);
    box->setVisible(true);
    box->setChecked(checked);
    return true;
}

QList<std::pair<QString, bool>> MainBox::DebugSourceChoices() const
{
    QList<std::pair<QString, bool>> choices;
    for (const QCheckBox* box : Check_Debug_Port) {
        if (!box->text().isEmpty())
            choices.append({box->text(), box->isChecked()});
    }
    return choices;
}

bool MainBox::DebugHexCode() const
{
    return Check_Debug_HexCode->isChecked();
}

bool MainBox::DebugShowLastRow() const
{
    return Check_Debug_ShowLastRow->isChecked();
}

void MainBox::AddDebugPortItem(const QString& item)
{
    Combo_Debug_Ports->addItem(item);
}

void MainBox::StartTimers(bool portTimer)
{
    if (portTimer)
        Timer_Open->start();
    else
        Timer_Open->stop();
    Timer_KeepAlive->start();
    // An interval of 0 leaves the timer off.
    Timer_System->setInterval(Config().SystemTimerInterval);
    if (Config().SystemTimerInterval > 0)
        Timer_System->start();
    else
        Timer_System->stop();
}

void MainBox::StopTimers()
{
    Timer_Open->stop();
    Timer_KeepAlive->stop();
    Timer_System->stop();
}

void MainBox::CloseSoundDevice()
{
    MMControl->Command(QStringLiteral("Close"));
}

void MainBox::ApplyCaptions(bool isNetworkClient)
{
    MainBoxCaptions::Apply({&m_named, SSTab, SysLogHeaders, IDCodeHeaders, TypeHeaders, TabPages[DebugTab]},
                           isNetworkClient);
}

void MainBox::CreateAlarmListColumns()
{
    Lists->CreateListColumns(ListView_Unacked, "ListView_UnAcked");
    Lists->CreateListColumns(ListView_Acked, "ListView_Acked");
}

void MainBox::LoadListColumnWidths()
{
    ReadMinColumnWidth(float(QFontMetrics(font()).horizontalAdvance(u'8')) *
                       float(FormPositions::TwipsPerPixel(*ListView_SysLog)));
    for (QTreeView* list : {ListView_SysLog, ListView_IDCodes, ListView_Types})
        Lists->LoadColumnWidths(list);
}

void MainBox::SaveListColumnWidths()
{
    Lists->SaveListColumnWidths();
}

void MainBox::OpenSoundDevice()
{
    MMControl->SetDeviceType(QStringLiteral("WaveAudio"));
    MMControl->SetFileName(Config().AlarmSoundFile);
    MMControl->Command(QStringLiteral("Open"));
    if (MMControl->Error() != 0)
        WriteSysLog(GetText(5152) + QStringLiteral(" ") + MMControl->ErrorMessage() + QStringLiteral(" (") +
                        Config().AlarmSoundFile + u')',
                    3);
}

void MainBox::Timer_Open_Timer()
{
    // The first tick ran with the start interval; the tick names the next one.
    const int ranWith = Timer_Open->interval();
    Timer_Open->stop();
    const int next = Timer_Open_Tick(ranWith);
    if (next > 0)
        Timer_Open->start(next);
}

void MainBox::Timer_System_Timer()
{
    CommPortRelaySwitch relay(Relay().MSComm_Relay);
    const int interval = Timer_System->interval();
    Timer_System_Tick(interval, *MMControl, relay, [this, interval](bool enabled) {
        // Interval 0 means stopped.
        if (enabled && interval > 0)
            Timer_System->start();
        else
            Timer_System->stop();
    });
}

void MainBox::MMControl_Done()
{
    ::MMControl_Done(*MMControl);
}

void MainBox::Timer_Timer_Timer()
{
    Timer_Timer_Tick(TimerIntervalMs, [this](bool enabled) {
        if (enabled)
            Timer_Timer->start();
        else
            Timer_Timer->stop();
    });
    const DebugConsole::TickResult debug = m_debugConsole.Tick(TimerIntervalMs);
    if (debug.untickIgnoreResponse)
        Check_Debug_IgnoreResponse->setChecked(false);
    if (debug.recalcVisibility)
        CalcVisibility();
}

DebugConsole::Controls MainBox::DebugControls() const
{
    return {Combo_Debug_Ports->currentText(), Combo_Debug_Message->currentText(),
            Check_Debug_IgnoreResponse->isChecked()};
}

void MainBox::ShowDebugHistory()
{
    const QString message = Combo_Debug_Message->currentText();
    Combo_Debug_Message->clear();
    Combo_Debug_Message->addItems(m_debugConsole.History());
    Combo_Debug_Message->setEditText(message);
}

void MainBox::Command_Debug_Send_Click()
{
    m_debugConsole.Send(DebugControls());
}

void MainBox::Combo_Debug_Message_KeyDown(int keyCode)
{
    if (m_debugConsole.MessageKeyDown(keyCode, DebugControls()))
        ShowDebugHistory();
}

void MainBox::Combo_Debug_Ports_Change()
{
    m_debugConsole.PortChanged();
}

void MainBox::Check_Debug_IgnoreResponse_Click()
{
    m_debugConsole.IgnoreResponseClicked(Check_Debug_IgnoreResponse->isChecked());
}

// The window stays disabled while the question is open, so the console is not used twice.
void MainBox::Command_Debug_Clear_Click()
{
    setEnabled(false);
    m_debugConsole.Clear();
    setEnabled(true);
}

void MainBox::Command_Debug_Save_Click()
{
    setEnabled(false);
    m_debugConsole.Save();
    setEnabled(true);
}

bool MainBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo_Debug_Message->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        Combo_Debug_Message_KeyDown(enter ? DebugConsole::EnterKey : key);
        return enter;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainBox::Timer_HTTP_Timer()
{
    Timer_HTTP_Tick(HttpIntervalMs);
}

void MainBox::Timer_KeepAlive_Timer()
{
    Timer_KeepAlive->stop();
    Timer_KeepAlive_Tick();
    Timer_KeepAlive->start();
}

void MainBox::ReloadTranslations()
{
    Menu_Update_Click();
}

void MainBox::Menu_Update_Click()
{
    TranslationMenuCommands::Reload([this] { RefreshTranslationTree(false); });
}

void MainBox::Menu_Popup_Translation_Click()
{
    const QString caption = TranslationMenuCommands::EditCaption(SSTab->currentIndex());
    if (!caption.isEmpty())
        Action("Menu_Popup_Translation_Edit")->setText(caption);
}

void MainBox::Menu_Popup_Translation_Edit_Click()
{
    TranslationMenuCommands::EditTranslationFile(SSTab->currentIndex(), m_idCode.translationFile);
}

void MainBox::Menu_SimAlarm_Click()
{
    SimulatedAlarm::Enter(1);
}

void MainBox::Menu_Sim100Alarms_Click()
{
    SimulatedAlarm::Enter(100);
}

void MainBox::ShowAlarmPicture()
{
    if (!m_alarmPicture)
        m_alarmPicture = new AlarmPicture;
    m_alarmPicture->show();
}

void MainBox::SetAlarmPictureCaption(const QString& caption)
{
    if (m_alarmPicture)
        m_alarmPicture->setWindowTitle(caption);
}

void MainBox::RedrawEventList(int listIndex)
{
    (listIndex == 0 ? ListView_Unacked : ListView_Acked)->viewport()->update();
}

void MainBox::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void MainBox::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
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
    if (m_activated) {
        if (m_splash)
            m_splash->close();
        return;
    }
    m_activated = true;
    ListView_Unacked->setFocus();
    m_splash = new SplashBox;
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->show();
    m_splash->repaint();
}

void MainBox::closeEvent(QCloseEvent* event)
{
    const int unloadMode = std::exchange(m_unloadMode, int(Shutdown::FormControlMenu));
    m_inCloseQuery = true;
    const bool refused = Shutdown::Form_QueryUnload(*this, unloadMode);
    m_inCloseQuery = false;
    if (refused) {
        event->ignore();
        // A system shutdown or stop request that came during the question closes now.
        if (const int pending = std::exchange(m_pendingUnloadMode, -1); pending >= 0)
            QTimer::singleShot(0, this, [this, pending] { RequestClose(pending); });
        return;
    }
    event->accept();
    m_pendingUnloadMode = -1;
    Shutdown::Form_Unload(*this);
}

void MainBox::ShowCommentBox(bool editable)
{
    DetailWindows::ShowCommentBox(editable);
}

void MainBox::ShowMapBox()
{
    DetailWindows::ShowMapBox();
}
