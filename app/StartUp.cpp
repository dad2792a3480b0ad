/*
 * Builds the running station and hands it to the event loop. PrepareEnvironment must run before
 * the application object exists. Run holds termination signals while Load goes through its fixed
 * steps: window, timers and close handler, the per-folder lock, the network role, settings, ports,
 * debug sources, stored events and timers. It then arms the stop deadline and runs the loop. A
 * step that fails returns a StartExit, usually through Exit, and Run hands that value back as the
 * exit status. The destructor removes the global hooks it set, so none of them points into
 * destroyed objects.
 */
#include "app/StartUp.h"

#include "app/Folders.h"
#include "app/ServiceMode.h"
#include "app/Shutdown.h"
#include "app/StationClose.h"
#include "app/StationTimers.h"
#include "dialogs/FormPositions.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/commands/DebugPage.h"
#include "mainwindow/layout/MainBoxTabs.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/menus/MainBoxMenus.h"
#include "mainwindow/tree/CodeTabs.h"
#include "mainwindow/layout/NewWindowPlacement.h"
#include "mainwindow/tree/PortTreeNodes.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "dialogs/LanguageBox.h"
#include "editors/CodeEditors.h"
#include "editors/EditIDCodeOrTypeCodeBox.h"
#include "editors/Setup.h"

#include "core/calls/StationLinkCalls.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/log/DebugViewModel.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigLoader.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/entry/AlarmIds.h"
#include "intake/reset/HeldResetEvents.h"
#include "intake/translations/TranslationState.h"
#include "link/LinkSettings.h"
#include "link/server/UserFile.h"
#include "link/server/ServerLinkCalls.h"
#include "link/client/ClientLinkState.h"
#include "link/client/StationLinkClient.h"
#include "dialogs/NetworkReconnect.h"
#include "link/StationLinkHost.h"
#include "link/server/StationLinkServer.h"
#include "platform/SupportLibrary.h"
#include "platform/StopDeadline.h"
#include "platform/TerminationSignals.h"
#include "platform/ValueConversion.h"
#include "platform/Wait.h"
#include "ports/MessageFormat.h"
#include "ports/PortComposition.h"
#include "ports/port/PortRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QSessionManager>
#include <QSettings>
#include <QTextStream>
#include <QTreeView>

#include <cstdlib>

namespace {
// Icon flags added to a message box style.
constexpr int ErrorIcon = 16;
constexpr int WarningIcon = 48;

// Any value that Val reads as non-zero counts as on, so "0" and non-numeric text are off.
bool IsOn(const QString& value)
{
    return Val(value) != 0;
}

// Skips the program name and decodes each argument with the local 8-bit encoding.
QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}
}  // namespace

StartUp::StartUp(const QStringList& arguments) : m_arguments(arguments) {}

// The factory lambda captures the window pointer, so it is cleared here. The station link is reset
// only while it still points at this object's host.
StartUp::~StartUp()
{
    SetCodeEditBoxFactory({});
    if (m_link && &StationLink() == m_link.get())
        SetStationLink(nullptr);
}

void StartUp::PrepareEnvironment(int argc, char* argv[])
{
    // Parsed here as well as in Load, because no application object exists yet.
    const CommandLine commandLine = ParseCommandLine(ArgumentsOf(argc, argv));
    // A service has no screen: its windows exist but are never shown; a password is set without one.
    if (commandLine.RunAsService || !commandLine.SetPasswordUser.isEmpty())
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    else if ((commandLine.Install || commandLine.Uninstall) && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

int StartUp::Run()
{
    TerminationSignals termination([this] { StopRequested(); });
    // Signals that arrive during Load wait until Hold(false), when the window exists to take the
    // close request.
    termination.Hold(true);
    // After an exit from Load the event loop is never entered, and the status is the StartExit
    // value, for example 11 for a second instance.
    if (const std::optional<StartExit> exit = Load())
        return int(*exit);
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_window.get(),
                     [this](QSessionManager&) { m_window->RequestClose(Shutdown::AppWindows); });
#endif
    // The station ends through its shutdown alone, never because its last window went away.
    QApplication::setQuitOnLastWindowClosed(false);
    // The deadline covers only the time the loop runs, and it is disarmed as soon as exec returns.
    StopDeadline::Start(StopLimitMs, StopOverdueExit);
    termination.Hold(false);
    const int status = QApplication::exec();
    StopDeadline::Disarm();
    return status;
}

void StartUp::ConnectSettingsEditor()
{
    QObject::connect(m_window->MenuItems().Menu_File_Setup, &QAction::triggered, m_window.get(), [this] {
        // WA_DeleteOnClose deletes the editor when it is closed, and the QPointer then reads null,
        // so the next trigger builds a new one.
        if (!m_setup) {
            m_setup = new Setup(m_window.get());
            m_setup->setAttribute(Qt::WA_DeleteOnClose);
        }
        m_setup->show();
        m_setup->raise();
        m_setup->activateWindow();
    });
}

void StartUp::StopRequested()
{
    // A service's stop request is a close from code; a person's station closes as at a system shutdown.
    m_window->RequestClose(State().RunAsService ? Shutdown::FormCode : Shutdown::AppWindows);
}

void StartUp::Progress(qint32 text, int value)
{
    m_window->ShowStartupProgress(GetText(text), value);
}

// With logType 0 nothing is logged. The box is shown unless a service also logged the text. For
// example, a second instance started as a service is logged and printed but gets no box, while a
// service install or remove (logType 0) still shows one where there is a screen. Returns exit so
// that callers can write "return Exit(...)".
std::optional<StartExit> StartUp::Exit(StartExit exit, const QString& text, int style, qint16 logType, bool showBox)
{
    if (logType > 0)
        WriteSysLog(text, logType);
    // Also where a person started the program by hand from a terminal.
    QTextStream(stderr) << text << '\n';
    if (showBox && (!State().RunAsService || logType == 0))
        m_window->ShowMessage(text, style);
    m_window->CloseStartupInfo();
    QApplication::restoreOverrideCursor();
    m_window->EndProgram();
    return exit;
}

// A person gets one choice in LanguageBox and one more attempt to load. A service goes straight to
// NoLanguage.
std::optional<StartExit> StartUp::LoadLanguage()
{
    if (LoadLanguageFile())
        return std::nullopt;
    // Nobody could answer the choice in a service.
    if (!m_commandLine.RunAsService) {
        LanguageBox choice(State().ProgramFolder);
        choice.exec();
        if (LoadLanguageFile())
            return std::nullopt;
    }
    return StartExit::NoLanguage;
}

std::optional<StartExit> StartUp::Load()
{
    // Set before any QSettings is built, because the default-constructed QSettings in this program
    // depends on these names.
    QCoreApplication::setOrganizationName("Quelvar");
    QCoreApplication::setApplicationName("Quelvar");
    SeedEventFileNumbers(QRandomGenerator::system()->generate());
    m_commandLine = ParseCommandLine(m_arguments);
    // No file of the data folder is touched before the delay has passed.
    WaitStartDelay(m_commandLine);
    PrepareFolders(m_commandLine, QCoreApplication::applicationDirPath());
    if (!m_commandLine.SetPasswordUser.isEmpty())
        return SetPassword();

    if (const std::optional<StartExit> noLanguage = LoadLanguage()) {
        // Ends at once: no window, no log, no stop notice.
        QTextStream(stderr) << "Quelvar: no language file\n";
        return noLanguage;
    }
    // Read before RunAsService is set. A service then always ignores it.
    bool askForNetworkMode = IsOn(ReadIni("NetWork", "AskForNetworkModeAtStartup", "0"));
    State().RunAsService = m_commandLine.RunAsService;
    if (State().RunAsService)
        askForNetworkMode = false;

    // Exit uses m_window, so no Exit may come before this line. The timers are owned by the
    // window, and the close handler refers to both.
    m_window = std::make_unique<MainBox>();
    m_timers = new StationTimers(*m_window);
    m_close = std::make_unique<StationClose>(*m_window, *m_timers);
    m_window->SetCloseCalls(m_close.get());
    SetCodeEditBoxFactory([window = m_window.get()] { return EditIDCodeOrTypeCodeBox::Open(window); });
    m_window->SetCodeEditor(OpenCodeEditor);
    ConnectSettingsEditor();
    // The lock is per data folder: stations on other folders run side by side whatever the
    // settings say, while two on one folder would both write its log and event store.
    if (!m_instance.Acquire(State().DataFolder))
        return Exit(StartExit::SecondInstance, GetText(1002), MsgBox::OkOnly | WarningIcon, 1);
    if (m_commandLine.Uninstall || m_commandLine.Install)
        return InstallOrRemoveService();

    if (!State().RunAsService) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        NewWindowPlacement::Install();
    }
    RestoreFormPosition(*m_window, 0);

    // Registered globally before the role is decided, because DecideNetworkRole and the later
    // calls go through StationLink().
    m_link = std::make_unique<StationLinkHost>();
    SetStationLink(m_link.get());
    StationLink().DecideNetworkRole(askForNetworkMode);
    if (State().IsNetworkClient) {
        QDir().mkpath(State().DataFolder + "LogFiles_Client");
        QDir().mkpath(State().DataFolder + "AlarmFiles_Client");
        if (!StationLink().ProbeServerShare())
            return Exit(StartExit::NoServerShare, GetText(1063), MsgBox::OkOnly | ErrorIcon, 1);
    } else {
        // Outside client mode the shared folder is the data folder itself, which is where the
        // service-order files are looked for.
        State().SharedFolder = State().DataFolder;
    }
    if (State().IsNetworkClient) {
        Progress(157, 5);
        if (!StationLink().ConnectToServer())
            return Exit(StartExit::NoServerLink, GetText(1061), MsgBox::OkOnly | ErrorIcon, 1);
        ConnectClientToWindow();
    }
    if (State().IsNetworkServer) {
        Progress(158, -1);
        if (!StationLink().ListenForClients()) {
            // The refusal text includes the configured port number.
            const QString text = GetText(1072) + ' ' + QString::number(LinkConfig().NetworkPort) + ' ' + GetText(1073);
            return Exit(StartExit::ListenFailed, text, MsgBox::OkOnly | ErrorIcon, 1);
        }
        ConnectServerToWindow();
    }

    Progress(150, 10);
    TranslationData().DefaultTranslation = std::make_shared<cTranslate>();
    m_window->ApplyCaptions(State().IsNetworkClient);
    if (State().IsNetworkClient)
        m_window->ApplyUserLevelRights();

    ReadConfigValues();
    // ReadConfigValues can mark the program as closing. Unlike Exit, this path shows no box and
    // does not call EndProgram.
    if (State().ClosingByProgram) {
        // A service shows no box; its log is the only place that tells why it stopped.
        if (State().RunAsService)
            WriteSysLog(GetText(1004), 1);
        QTextStream(stderr) << GetText(1004) << '\n';
        m_window->CloseStartupInfo();
        QApplication::restoreOverrideCursor();
        return StartExit::NoSupportLibrary;
    }

    ApplyWindowSwitches();
    if (!State().RunAsService && !Config().ShowInTaskBar)
        m_window->ShowTrayIcon();
    Progress(153, 35);
    SupportLibrary::SetRunningApps(1, -1);

    // Ports must exist before CreateDebugSources, which walks PortData().Ports. A client creates
    // none.
    if (!State().IsNetworkClient)
        CreatePorts();
    CreateDebugSources();

    if (!State().RunAsService)
        Progress(154, 50);
    if (!State().IsNetworkClient)
        m_window->Codes().Refresh(true);
    m_window->MenuCommands().BuildMapMenu();
    StationLinkClient* client = m_link->Client();
    // A client asks for its starting data and logs in once the menus and code lists are built.
    if (client) {
        client->RequestInitialData();
        client->AutoLogin();
    }
    m_window->ListColumns().CreateAlarmListColumns();

    Progress(155, 75);
    ReadStoreEventsAsSingleFiles();
    // Only a non-client loads the store, and a failed load ends the start with EventStore without
    // going through Exit.
    if (!State().IsNetworkClient && !StoredEvents().Load())
        return StartExit::EventStore;
    HeldResetEvents::Load();
    // Runs after the store and the held resets are loaded.
    RaiseNextAlarmIdAboveStore();
    if (client)
        client->RequestAllEvents();
    Progress(156, 100);
    m_window->ListColumns().LoadListColumnWidths();

    // A service plays no sound (it reads no sound settings), so it leaves the audio device alone.
    if (!State().RunAsService)
        m_timers->OpenSoundDevice();
    WriteSysLog(GetText(1014), 2);
    // A service's window is built and laid out but stays hidden. The show at the end is for
    // everyone else.
    if (State().RunAsService)
        m_window->hide();
    m_window->Layout().CalcVisibility();
    m_timers->Start(!State().IsNetworkClient);

    QApplication::restoreOverrideCursor();
    m_window->CloseStartupInfo();
    m_window->CalcToolBar();
    m_window->UpdateWindowTitle();
    if (State().RunAsService)
        ServiceMode::WriteStartNotice();
    // Row colouring needs all three: no /NoBackColor switch, not a service, and
    // AlarmColorBehaviour above 0.
    m_window->SetRowColoring(!m_commandLine.NoBackColor && !State().RunAsService &&
                             Config().AlarmColorBehaviour > 0);
    // Set just before the window is shown, after every other step of the start.
    State().MainWindowLoaded = true;
    if (!State().RunAsService)
        m_window->show();
    return std::nullopt;
}

// The data folder is passed only when a data path was given on the command line. Otherwise the
// empty string is passed. Exit gets logType 0, so the outcome is printed and shown but not logged.
std::optional<StartExit> StartUp::InstallOrRemoveService()
{
    // With both switches the service is only removed.
    const ServiceMode::Outcome outcome =
        m_commandLine.Uninstall ? ServiceMode::Remove()
                                : ServiceMode::Install(m_commandLine.DataPath.isEmpty() ? QString() : State().DataFolder);
    // Without a screen (a terminal, a script) standard error alone carries the report.
    const bool screen = QGuiApplication::platformName() != QLatin1String("offscreen");
    return Exit(outcome.done ? StartExit::ServiceInstalled : StartExit::ServiceInstallFailed, outcome.report,
                MsgBox::OkOnly, 0, screen);
}

// A service ignores the top-most, maximize and minimize switches but is still centred. The
// Simulate menu shows only with its switch.
void StartUp::ApplyWindowSwitches()
{
    const bool window = !State().RunAsService;
    if (window && m_commandLine.TopMost)
        m_window->SetTopMost(MainWindowCalls::Form::MainBox, true);
    m_window->SetCurrentTab(MainBox::UnackedTab);
    m_window->Layout().CalcVisibility();
    if (window && m_commandLine.Maximize)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    else
        CenterForm(*m_window);
    if (window && m_commandLine.Minimize)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
    m_window->MenuItems().Menu_Simulate->menuAction()->setVisible(m_commandLine.Simulate);
}

// A source with no stored choice defaults to "1", so it starts checked. The name width is the
// longest caption. For ports "Gate A" (6) and "North" (5), plus a "Corvane" link (7) that gets no
// box, the width stays 6.
void StartUp::CreateDebugSources()
{
    QSettings store;
    auto stored = [&store](const QString& caption) {
        return Val(store.value(DebugPage::SourceKey(caption), "1").toString()) != 0;
    };
    qint16 width = 0;
    // Every port counts for the width; the links only when they get a box.
    auto add = [&](const QString& caption, bool isPort) {
        const bool boxed = m_window->Debug().AddSource(caption, stored(caption));
        if (boxed || isPort)
            width = std::max<qint16>(width, qint16(caption.size()));
    };
    bool googolPort = false;
    for (const std::shared_ptr<cPort>& port : PortData().Ports) {
        add(port->m_PortDescription, true);
        // A single GoogolT1 port is enough to show the clock-setting and delete menus.
        googolPort = googolPort || port->Settings().Channel.m_MessageFormat == MessageFormat::GoogolT1;
        m_window->Debug().AddPortItem("0/" + port->m_PortName + "/" + port->m_PortDescription);
    }
    m_window->MenuItems().Menu_SetClock->setVisible(googolPort);
    m_window->MenuItems().Menu_Del1->setVisible(googolPort);
    if (Corvane().Winsock_Corvane_Connect.State() == Winsock::sckListening)
        add("Corvane", false);
    if (Config().TarvikReconnectInterval > 0)
        add("Tarvik", false);
    State().DebugSourceNameWidth = width;
}

// The dialog is modal. Reconnecting goes on unless the client asked to shut down during it.
void StartUp::ConnectClientToWindow()
{
    StationLinkClient* client = m_link->Client();
    MainBox* window = m_window.get();
    m_link->SetReconnectWindow([client, window] {
        NetworkReconnect reconnect(*client, window);
        reconnect.exec();
        return !ClientLink().ClientShutdownRequested;
    });
}

void StartUp::ConnectServerToWindow()
{
    StationLinkServer* server = m_link->Server();
    // Without a server object the window gets no server hooks.
    if (!server)
        return;
    MainBox* window = m_window.get();
    QObject::connect(server, &StationLinkServer::SlotsChanged, window, &MainBox::UpdateWindowTitle);
    window->SetConnectedClientCount([server] { return server->ConnectedCount(); });
    m_link->ServerCalls()->SetTranslationTreeSource([window] { return PortTreeNodes(window->TranslationTree()); });
}

// Reads one line from standard input as the password. The result of loading the language is not
// checked, and the report names the user in quotes.
StartExit StartUp::SetPassword()
{
    LoadLanguageFile();
    const QString user = m_commandLine.SetPasswordUser;
    const QString password = QTextStream(stdin).readLine();
    const bool stored = UserFile::SetPassword(user, password);
    QTextStream(stderr) << GetText(stored ? 5608 : 5609) << " '" << user << "'\n";
    return stored ? StartExit::PasswordStored : StartExit::PasswordNotStored;
}
