#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the debug tab's console does with the operator's input, without its widgets: sending
// a typed message to the chosen port, the history of sent messages, the two countdowns that
// untick the ignore-response check, clearing the debug view and saving it to its file.
class DebugConsole {
public:
    static constexpr qint32 IgnoreResponseTime = 30000;  // ms
    static constexpr qint32 IdleTime = 600000;           // ms
    static constexpr int HistorySize = 20;
    static constexpr int EnterKey = 13;

    // The console's controls as the operator left them.
    struct Controls {
        QString portText;  // "n/name/description"
        QString message;
        bool ignoreResponse = false;
    };

    // What a tick of the 100 ms timer asks of the window.
    struct TickResult {
        bool untickIgnoreResponse = false;
        bool recalcVisibility = false;
    };

    // Newest first.
    const QStringList& History() const { return m_history; }
    qint32 IgnoreResponseCountdown() const { return m_ignoreResponseCountdown; }
    qint32 DebugIdleCountdown() const { return m_debugIdleCountdown; }

    // True when a port took the message.
    bool Send(const Controls& controls);
    // Enter sends a message that is not empty, first putting it into the history. True when
    // the history changed.
    bool MessageKeyDown(int keyCode, const Controls& controls);
    void PortChanged();
    void IgnoreResponseClicked(bool ticked);
    TickResult Tick(qint32 intervalMs);
    // The manual send console, turned on and off by Ctrl + double-click on the debug tab; it
    // goes off by itself when the idle time runs out.
    bool SendConsoleShown() const { return m_sendConsoleShown; }
    void ToggleSendConsole();

    // Asks first; true when the view was emptied.
    bool Clear();
    // Asks whether time and source are kept, appends the view to the debug file and tells
    // where it went; false, with a message, when the file could not be written.
    bool Save();

private:
    QStringList m_history;
    qint32 m_ignoreResponseCountdown = 0;
    qint32 m_debugIdleCountdown = 0;
    bool m_sendConsoleShown = false;
};
