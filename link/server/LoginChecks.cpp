/*
 * Runs password checks one at a time on a single worker thread, with their starts spaced at least
 * 100 ms apart. Submit queues a request and tries StartNext. A finished check posts back to the
 * owning thread, clears m_running, calls the request's callback and tries StartNext again. The
 * single-shot pace timer wakes StartNext when the last start was too recent.
 */
#include "link/server/LoginChecks.h"

#include <algorithm>

namespace {

// 1000 / 10 gives 100 ms between starts.
constexpr qint64 StartSpacingMs = 1000 / LoginChecks::MaxChecksPerSecond;

}  // namespace

LoginChecks::LoginChecks(QObject* parent) : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, this, &LoginChecks::StartNext);
}

LoginChecks::~LoginChecks()
{
    // Cleared first so that no queued request starts while the destructor waits for the running
    // one.
    m_queue.clear();
    m_worker.waitForDone();
}

void LoginChecks::Submit(int owner, const QString& storedPassword, const QString& password, Done done)
{
    m_queue.push_back({owner, storedPassword, password, std::move(done)});
    StartNext();
}

void LoginChecks::Cancel(int owner)
{
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [owner](const Request& request) { return request.owner == owner; }),
                  m_queue.end());
}

void LoginChecks::StartNext()
{
    if (m_running || m_queue.empty() || m_pace.isActive())
        return;
    if (m_lastStart.isValid() && m_lastStart.elapsed() < StartSpacingMs) {
        // For example, 30 ms after the last start the timer is set for 70 ms, after which
        // StartNext runs again.
        m_pace.start(int(StartSpacingMs - m_lastStart.elapsed()));
        return;
    }
    Request request = std::move(m_queue.front());
    m_queue.pop_front();
    // Set before the worker starts, so a Submit in the meantime only queues.
    m_running = true;
    m_lastStart.start();
    m_worker.start([this, request = std::move(request)] {
        const UserFile::PasswordCheck check = UserFile::Check(request.storedPassword, request.password);
        // Queued to this object: a result posted while it is being destroyed is dropped
        // with it, and the destructor waits for this function to return.
        QMetaObject::invokeMethod(
            this,
            [this, check, done = request.done] {
                m_running = false;
                done(check);
                StartNext();
            },
            Qt::QueuedConnection);
    });
}
