#pragma once

#include "mainwindow/lists/MouseDownFilter.h"

// The operator's choices that more than one of the window's helpers follows. The window
// owns it; a helper that only reads gets it const.
class WindowChoices {
public:
    // "Show last alarm": each new event's row is scrolled into view.
    bool ShowLastAlarm() const { return m_showLastAlarm; }
    void SetShowLastAlarm(bool on) { m_showLastAlarm = on; }

    // The last mouse press on the alarm lists, the ID-code list or the tree: a click that
    // follows, in any of them, reads which button started it.
    const MousePress& LastPress() const { return m_lastPress; }
    void RecordPress(qint16 button, qint16 shift) { m_lastPress = {button, shift}; }

private:
    bool m_showLastAlarm = false;
    MousePress m_lastPress;
};
