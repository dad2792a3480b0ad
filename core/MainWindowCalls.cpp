/*
 * Keeps the main window that SetMainWindow names; MainWindow() returns it, or a static default
 * object until one is set.
 */
#include "MainWindowCalls.h"

namespace {
MainWindowCalls* Current = nullptr;
}  // namespace

int MainWindowCalls::ShowMessage(const QString&, int style)
{
    // Masking with 7 keeps the button bits: 4 | 32 gives No, 0 gives Ok.
    return (style & 7) == MsgBox::YesNo ? MsgBox::No : MsgBox::Ok;
}

MainWindowCalls& MainWindow()
{
    static MainWindowCalls nothing;
    return Current ? *Current : nothing;
}

void SetMainWindow(MainWindowCalls* window)
{
    Current = window;
}
