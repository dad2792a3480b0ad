/*
 * Sends messages typed in the debug console to a port and keeps a history of them. It also runs
 * two countdowns that the housekeeping timer drives through Tick: one for ignoring responses and
 * one for hiding the idle send console. Tick returns flags that tell the window to untick the
 * ignore-response box or recalculate visibility. It also clears the debug view or appends it to
 * the debug file after asking the operator.
 */
#include "mainwindow/commands/DebugConsole.h"

#include "core/calls/MainWindowCalls.h"
#include "core/log/DebugFile.h"
#include "core/log/DebugViewModel.h"
#include "core/text/ExpandControlCharNotation.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "platform/Clock.h"
#include "ports/port/PortRegistry.h"
#include "ports/port/cPort.h"

namespace {

constexpr qint32 AskClear = 1000;
constexpr qint32 Saved = 1001;
constexpr qint32 AskFullForm = 1134;
constexpr qint32 NotSaved = 5350;

}  // namespace

bool DebugConsole::Send(const Controls& controls)
{
    // portText holds the port name and description separated by "/", and only the first port that
    // matches both receives the bytes.
    if (controls.portText.isEmpty() || controls.message.isEmpty())
        return false;
    const QString name = GetField(controls.portText, 1, "/");
    const QString description = GetField(controls.portText, 2, "/");
    bool sent = false;
    for (const auto& port : PortData().Ports) {
        if (port->m_PortName == name && port->m_PortDescription == description) {
            port->SendBytes(ExpandControlCharNotation(controls.message));
            sent = true;
            break;
        }
    }
    if (!sent)
        return false;
    // An unmatched port leaves both countdowns as they were.
    if (controls.ignoreResponse)
        m_ignoreResponseCountdown = IgnoreResponseTime;
    m_debugIdleCountdown = IdleTime;
    return true;
}

bool DebugConsole::MessageKeyDown(int keyCode, const Controls& controls)
{
    m_debugIdleCountdown = IdleTime;
    // Every key press restarts the idle countdown, but only Enter with a non-empty message sends.
    if (keyCode != EnterKey || controls.message.isEmpty())
        return false;
    // A message already in the history is not moved to the front; a new one is prepended, and the
    // oldest entries beyond HistorySize are dropped.
    const bool added = !m_history.contains(controls.message);
    if (added) {
        m_history.prepend(controls.message);
        while (m_history.size() > HistorySize)
            m_history.removeAt(HistorySize);
    }
    // The message is sent whether or not it was new.
    Send(controls);
    m_debugIdleCountdown = IdleTime;
    return added;
}

void DebugConsole::PortChanged()
{
    m_debugIdleCountdown = IdleTime;
}

void DebugConsole::IgnoreResponseClicked(bool ticked)
{
    if (!ticked)
        return;
    m_ignoreResponseCountdown = IgnoreResponseTime;
    m_debugIdleCountdown = IdleTime;
}

DebugConsole::TickResult DebugConsole::Tick(qint32 intervalMs)
{
    TickResult result;
    if (m_ignoreResponseCountdown > 0) {
        m_ignoreResponseCountdown -= intervalMs;
        // A countdown only runs while it is positive, so each flag is raised once: with 700 left
        // and 500 per tick, the second tick reaches -300 and raises it.
        if (m_ignoreResponseCountdown <= 0)
            result.untickIgnoreResponse = true;
    }
    if (m_debugIdleCountdown > 0) {
        m_debugIdleCountdown -= intervalMs;
        if (m_debugIdleCountdown <= 0) {
            m_sendConsoleShown = false;
            result.untickIgnoreResponse = true;
            result.recalcVisibility = true;
        }
    }
    return result;
}

void DebugConsole::ToggleSendConsole()
{
    m_sendConsoleShown = !m_sendConsoleShown;
    // Hiding sets the countdown to 0, so Tick never expires a hidden console.
    m_debugIdleCountdown = m_sendConsoleShown ? IdleTime : 0;
}

bool DebugConsole::Clear()
{
    // Any answer but Yes leaves the view untouched.
    if (MainWindow().ShowMessage(GetText(AskClear), MsgBox::YesNo | MsgBox::Question) != MsgBox::Yes)
        return false;
    DebugView().Clear();
    return true;
}

bool DebugConsole::Save()
{
    // No, also the answer when nobody answers, keeps the lines short.
    const bool fullForm =
        MainWindow().ShowMessage(GetText(AskFullForm), MsgBox::YesNo | MsgBox::Question) == MsgBox::Yes;
    const QString path = DebugFile::Path();
    // A failed append reports the path and returns false.
    if (!DebugFile::Append(path, DebugView().Lines(), fullForm, Clock::NowDateTime())) {
        MainWindow().ShowMessage(GetText(NotSaved) + " '" + path + "'", MsgBox::Critical);
        return false;
    }
    MainWindow().ShowMessage(GetText(Saved) + " '" + path + "'", MsgBox::Information);
    return true;
}
