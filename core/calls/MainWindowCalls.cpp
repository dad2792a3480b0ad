#include "core/calls/MainWindowCalls.h"

#include "core/calls/CallTarget.h"

int MainWindowCalls::ShowMessage(const QString&, int style)
{
    return (style & 7) == MsgBox::YesNo ? MsgBox::No : MsgBox::Ok;
}

MainWindowCalls& MainWindow()
{
    return CallTarget<MainWindowCalls>::Get();
}

void SetMainWindow(MainWindowCalls* window)
{
    CallTarget<MainWindowCalls>::Set(window);
}
