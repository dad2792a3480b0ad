/*
 * Blocking waits on the calling thread; Until alternates short sleeps with event processing so
 * queued events still run while it polls.
 */
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace Wait {

void PumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Sleep(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms > 0 ? ms : 0));
}

bool Until(const std::function<bool()>& done, int timeoutMs, int stepMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        // done() is tested first, so it wins at the deadline.
        if (timeoutMs >= 0 && elapsed.elapsed() >= timeoutMs)
            return false;
        Sleep(stepMs);
        PumpEvents();
    }
    return true;
}

}  // namespace Wait
