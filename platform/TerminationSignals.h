#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP reach the program as a call from its event loop, never inside
// the signal handler: the handler only writes a byte to a socket pair, and a notifier makes
// the call when the loop next runs. One object at a time; while it lives, those signals no
// longer end the process by themselves.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

    // While held, signals are still caught but wait; releasing makes one call for all of them.
    void Hold(bool held);

private:
    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
