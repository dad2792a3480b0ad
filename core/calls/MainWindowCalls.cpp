/*
 * Routes MainWindow() and SetMainWindow through CallTarget, so NoMainWindow answers until a window
 * is set.
 */
#include "core/calls/MainWindowCalls.h"

#include "core/calls/CallTarget.h"
#include "core/calls/NoMainWindow.h"

int PreselectedAnswer(int style)
{
    // YesNo | Question is 36, and 36 & 7 is 4, so the answer is No; OkOnly gives Ok.
    return (style & 7) == MsgBox::YesNo ? MsgBox::No : MsgBox::Ok;
}

MainWindowCalls& MainWindow()
{
    return CallTarget<MainWindowCalls, NoMainWindow>::Get();
}

void SetMainWindow(MainWindowCalls* window)
{
    CallTarget<MainWindowCalls, NoMainWindow>::Set(window);
}
