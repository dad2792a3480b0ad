#include "app/Shutdown.h"

#include "app/ServiceMode.h"
#include "app/StationTimers.h"
#include "dialogs/FormPositions.h"
#include "mainwindow/MainBox.h"
#include "mainwindow/commands/DebugPage.h"
#include "mainwindow/lists/MainBoxLists.h"

#include "dialogs/DetailWindows.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStoreSync.h"
#include "core/calls/StationLinkCalls.h"
#include "core/dispatch/LinePrinterOutput.h"
#include "core/forwarding/MessageQueueLink.h"
#include "core/forwarding/CorvaneLink.h"
#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/reset/HeldResetEvents.h"
#include "intake/translations/TranslationStateFiles.h"
#include "platform/FileSync.h"
#include "platform/StopDeadline.h"
#include "platform/SupportLibrary.h"
#include "platform/Wait.h"
#include "platform/WindowPosition.h"
#include "ports/port/PortSupervision.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QTreeView>

namespace Shutdown {

namespace {

constexpr qint32 CloseQuestion = 1034;
constexpr qint32 StoppedBySystem = 1018;
constexpr qint32 Stopped = 1019;
constexpr int SeparatorLength = 60;
constexpr int FinalPumps = 4;

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void SaveViewFlags(const MainBox& window)
{
    const WindowMenus& menus = window.MenuItems();
    const std::pair<const char*, const QAction*> menuFlags[] = {
        {"ShowSysLog", menus.Menu_Show_SysLog},
        {"ShowDebug", menus.Menu_Show_Debug},
        {"ShowIdCodes", menus.Menu_Show_IdCodes},
        {"ShowTypes", menus.Menu_Show_Types},
        {"ShowTabAutomatic", menus.Menu_Show_TabAutomatic},
    };
    for (const auto& [key, item] : menuFlags)
        WriteIni("General", key, Flag(item->isChecked()));
    WriteIni("General", "Check_Debug_HexCode", Flag(window.Debug().HexCodeBox()->isChecked()));
    WriteIni("General", "Check_Debug_ShowLastRow", Flag(window.Debug().ShowLastRowBox()->isChecked()));
    WriteIni("General", "AlwaysShowLastAlarm", Flag(window.ShowLastAlarm()));
}

// The boxes that have a source; at the program's own close after a failed start some have none.
void SaveDebugSourceChoices(const MainBox& window)
{
    QSettings settings;
    for (const auto& [caption, checked] : window.Debug().SourceChoices())
        settings.setValue(DebugPage::SourceKey(caption), Flag(checked));
}

}  // namespace

bool Form_QueryUnload(MainBox& window, int unloadMode)
{
    StationState& state = State();
    if (state.ClosingByProgram)
        return false;
    const bool ask = unloadMode != AppWindows && !state.ConnectionLost && !state.IsNetworkClient && !state.RunAsService;
    if (ask && window.ShowMessage(GetText(CloseQuestion), MsgBox::YesNo | MsgBox::Question) != MsgBox::Yes)
        return true;

    state.ShuttingDown = true;
    StopDeadline::Arm();
    ClosePorts();
    // Nothing can arrive any more to end them: a reset still held would be lost with the program.
    HeldResetEvents::ReleaseAll();
    // The operator asked for it: the slices left are done before the store's last sync.
    StoredEvents().FinishAcknowledgeAll();
    LinePrinterOutput::Stop();
    MessageQueueOutput::Stop();
    WriteSysLog(GetText(unloadMode == AppWindows ? StoppedBySystem : Stopped), 2);
    WriteSysLog(QString(SeparatorLength, u'-'), 0);
    return false;
}

void CloseAndShutdownEverything(MainBox& window, StationTimers& timers)
{
    if (State().ClosingByProgram)
        return;
    SaveLastEvents();
    SaveFormPosition(window);
    if (!State().RunAsService)
        window.CloseSplash();
    DetailWindows::CloseAll();
    window.ListColumns().SaveListColumnWidths();
    SaveViewFlags(window);
    window.setEnabled(false);
    window.HideTrayIcon();
    timers.CloseSoundDevice();
    Corvane().Close();
    SupportLibrary::SetRunningApps(1, 0);
    timers.Stop();
    if (State().IsNetworkServer)
        StationLink().ShutDownServer();
    // No peer is waited for after this point; the disk of a busy machine may take its time.
    StopDeadline::Disarm();
    SyncEventStore();
    // Event records and state files were written as they were made; here they reach the disk.
    FileSync::SyncFileSystem(State().DataFolder);
    Wait::Sleep(10);
    for (int pump = 0; pump < FinalPumps; ++pump)
        Wait::PumpEvents();
}

void Form_Unload(MainBox& window, StationTimers& timers)
{
    CloseAndShutdownEverything(window, timers);
    // The row colouring replaced no window procedure of the tab control: nothing to put back.
    SaveDebugSourceChoices(window);
    if (State().RunAsService)
        ServiceMode::WriteStopNotice();
    State().QuitRequested = true;
    End(timers);
}

void End(StationTimers& timers)
{
    timers.StopAll();
    // Before the event loop runs (an exit of the start) there is no loop to leave, and leaving
    // one that is not there would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

}  // namespace Shutdown
