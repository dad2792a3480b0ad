/*
 * Installs one application-wide event filter that, when a top-level window or dialog is shown,
 * centres it over the main window unless something already moved it. The filter is owned by qApp,
 * and a station-state reset deletes it.
 */
#include "mainwindow/layout/NewWindowPlacement.h"

#include "core/settings/StationReset.h"
#include "dialogs/FormPositions.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {
// QPointer turns null once the filter is deleted, whether by the reset or with qApp, which lets
// Install create it again.
QPointer<NewWindowPlacement> placement;
const StateResetRegistration placementRegistration([] { delete placement.data(); });
}  // namespace

void NewWindowPlacement::Install()
{
    // Later calls do nothing, and nothing happens before the QApplication exists.
    if (placement || !qApp)
        return;
    placement = new NewWindowPlacement(qApp);
    qApp->installEventFilter(placement);
}

bool NewWindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        const Qt::WindowType type = window->windowType();
        // A window moved by anyone (a stored position, a dialog over its parent) stays put.
        if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
            !window->testAttribute(Qt::WA_Moved) && window->objectName() != u"MainBox")
            CentreOverMainWindow(*window);
    }
    return QObject::eventFilter(watched, event);
}
