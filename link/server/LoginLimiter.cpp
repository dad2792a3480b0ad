/*
 * Keeps one record per address. Checked failures set the next wait, and the episode counts every
 * failure until Succeeded or Lapse removes the record and hands its episode back.
 */
#include "link/server/LoginLimiter.h"

bool LoginLimiter::Waiting(const QString& address, qint64 nowMs) const
{
    const auto found = m_records.constFind(address);
    return found != m_records.cend() && nowMs < found->waitUntilMs;
}

void LoginLimiter::CheckFailed(const QString& address, const QString& loginName, qint64 nowMs)
{
    // operator[] creates the record on the address's first failure.
    Record& record = m_records[address];
    record.episode.Address = address;
    record.episode.LoginName = loginName;
    ++record.episode.Failures;
    // Shifts stop at the longest wait, so the count can grow without overflow.
    qint64 wait = FirstWaitMs;
    // The n-th checked failure waits FirstWaitMs doubled once for each earlier one: 1000, 2000,
    // 4000 ms and so on. The seventh doubles to 64000, and qMin caps that at 60000.
    for (int earlier = 0; earlier < record.checkedFailures && wait < LongestWaitMs; ++earlier)
        wait *= 2;
    ++record.checkedFailures;
    record.waitUntilMs = nowMs + qMin(wait, LongestWaitMs);
}

void LoginLimiter::RefusedWhileWaiting(const QString& address, const QString& loginName)
{
    // An address without a record is not waiting, so nothing is counted for it.
    const auto found = m_records.find(address);
    if (found == m_records.end())
        return;
    found->episode.LoginName = loginName;
    ++found->episode.Failures;
}

std::optional<LoginLimiter::Episode> LoginLimiter::Succeeded(const QString& address)
{
    const auto found = m_records.find(address);
    if (found == m_records.end())
        return std::nullopt;
    const Episode ended = found->episode;
    m_records.erase(found);
    return ended;
}

std::vector<LoginLimiter::Episode> LoginLimiter::Lapse(qint64 nowMs)
{
    std::vector<Episode> ended;
    for (auto it = m_records.begin(); it != m_records.end();) {
        // For example, a wait that ends at 10000 ms lets the episode lapse from 70000 ms on.
        if (nowMs >= it->waitUntilMs + LongestWaitMs) {
            ended.push_back(it->episode);
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}
