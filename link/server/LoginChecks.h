#pragma once

#include "link/server/UserFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <deque>
#include <functional>

// Password checks on a worker thread, one at a time and at most MaxChecksPerSecond started,
// so a hash never holds up the thread that receives alarms. Each result comes back on the
// thread that asked, through the request's own callback.
class LoginChecks : public QObject {
public:
    static constexpr int MaxChecksPerSecond = 10;
    using Done = std::function<void(const UserFile::PasswordCheck&)>;

    explicit LoginChecks(QObject* parent = nullptr);
    // Waits for the check that runs; queued ones are dropped.
    ~LoginChecks() override;

    // owner names who asked (a client slot), so Cancel can drop what it still waits for.
    void Submit(int owner, const QString& storedPassword, const QString& password, Done done);
    // Drops the owner's queued checks; a running one still ends, and its caller must see
    // that nobody waits for it any more.
    void Cancel(int owner);

private:
    struct Request {
        int owner;
        QString storedPassword;
        QString password;
        Done done;
    };

    void StartNext();

    std::deque<Request> m_queue;
    bool m_running = false;
    QElapsedTimer m_lastStart;
    QTimer m_pace;
    QThreadPool m_worker;
};
