#pragma once

#include "app/CommandLine.h"
#include "app/InstanceLock.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

class MainBox;
class Setup;
class StationClose;
class StationTimers;
class StationLinkHost;

// The exits of a start that cannot go on, as the program's exit status.
enum class StartExit : int {
    ServiceInstalled = 0,  // C, the service was installed or removed as asked
    NoLanguage = 10,       // A
    SecondInstance = 11,   // B
    ServiceInstallFailed = 12,  // C
    NoServerShare = 13,    // D
    NoServerLink = 14,     // E
    ListenFailed = 15,     // F
    NoSupportLibrary = 16, // G
    EventStore = 17,       // the event store's check ended the program
    PasswordNotStored = 18, // "/SETPASSWORD:" could not store the hash
    PasswordStored = 0,     // "/SETPASSWORD:" stored the hash
};

// A stop that has not ended this long after it began ends the process with this status.
constexpr int StopLimitMs = 5000;
constexpr int StopOverdueExit = 20;

// The station's start: one fixed sequence of steps that builds the main window, reads
// the settings, creates the ports and loads translations and events, then starts the timers.
class StartUp {
public:
    // arguments: the command line without the program name.
    explicit StartUp(const QStringList& arguments);
    ~StartUp();

    // Whether there is a screen must be settled before the application object exists: a
    // service has none, and neither has a terminal without a display that installs it.
    static void PrepareEnvironment(int argc, char* argv[]);

    // Runs the start; an exit when the start ended the program.
    std::optional<StartExit> Load();
    // Load, then the event loop; the program's exit status, 0 after an orderly shutdown.
    // Termination signals become close requests; during the start they wait for its end.
    // A stop that overruns StopLimitMs ends the process with StopOverdueExit.
    int Run();

    MainBox* Window() const { return m_window.get(); }
    const CommandLine& Arguments() const { return m_commandLine; }

private:
    std::optional<StartExit> LoadLanguage();
    // "/SETPASSWORD:": the password from standard input, stored as a hash for the user.
    StartExit SetPassword();
    std::optional<StartExit> Exit(StartExit exit, const QString& text, int style, qint16 logType = 0,
                                  bool showBox = true);
    std::optional<StartExit> InstallOrRemoveService();
    void StopRequested();
    // The settings editor, modeless: the menu opens it when it is not open, else brings it forward.
    void ConnectSettingsEditor();
    void ApplyWindowSwitches();
    void CreateDebugSources();
    // A server's slot changes show in the window title; its clients get the window's translation tree.
    void ConnectClientToWindow();
    void ConnectServerToWindow();
    void Progress(qint32 text, int value);

    QStringList m_arguments;
    CommandLine m_commandLine;
    InstanceLock m_instance;
    std::unique_ptr<StationLinkHost> m_link;
    // Outlives the window, whose close it handles.
    std::unique_ptr<StationClose> m_close;
    std::unique_ptr<MainBox> m_window;
    // Children of the window.
    StationTimers* m_timers = nullptr;
    QPointer<Setup> m_setup;
};
