/*
 * Rings the platform bell through QApplication::beep, unless a listener has been set; then only
 * the listener is called. The listener is a function-local static that the station state reset
 * clears.
 */
#include "mainwindow/Bell.h"

#include "core/settings/StationReset.h"

#include <QApplication>

#include <utility>

namespace {
std::function<void()>& Listener()
{
    static std::function<void()> listener;
    return listener;
}

const StateResetRegistration resetBell([] { Listener() = {}; });
}  // namespace

namespace Bell {

void Ring()
{
    if (Listener())
        Listener()();
    else
        QApplication::beep();
}

void SetListener(std::function<void()> listener)
{
    Listener() = std::move(listener);
}

}  // namespace Bell
