/*
 * Loads the window from the executable's folder, returns 1 when loading fails, and closes the
 * window on termination before running the event loop.
 */
#include "Tobrel_Main.h"
#include "platform/TerminationSignals.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Tobrel_Main window(QCoreApplication::applicationDirPath());
    if (!window.Form_Load())
        return 1;
    TerminationSignals termination([&window] { window.close(); });
    window.show();
    return application.exec();
}
