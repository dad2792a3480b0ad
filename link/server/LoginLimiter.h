#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

// Failed logins per client address. Each failed check doubles a wait, from 1 s up to 60 s,
// during which that address's logins are refused without a check; a success ends it. An
// episode is one address's run of failures, ended by a success or by a quiet spell as long
// as the longest wait after its own wait ran out. Times are milliseconds of a steady clock.
class LoginLimiter {
public:
    static constexpr qint64 FirstWaitMs = 1000;
    static constexpr qint64 LongestWaitMs = 60000;

    struct Episode {
        QString Address;
        // The name of the episode's last login.
        QString LoginName;
        // Every failed login, checked or refused while waiting.
        int Failures = 0;
    };

    bool Waiting(const QString& address, qint64 nowMs) const;
    // A login whose check failed (a wrong password, or a user the file cannot log in).
    void CheckFailed(const QString& address, const QString& loginName, qint64 nowMs);
    // A login refused while its address waited; it does not lengthen the wait.
    void RefusedWhileWaiting(const QString& address, const QString& loginName);
    // The address's episode, now ended, if it had one.
    std::optional<Episode> Succeeded(const QString& address);
    // Ends the episodes that have been quiet long enough.
    std::vector<Episode> Lapse(qint64 nowMs);
    bool Empty() const { return m_records.isEmpty(); }

private:
    struct Record {
        int checkedFailures = 0;
        qint64 waitUntilMs = 0;
        Episode episode;
    };
    QHash<QString, Record> m_records;
};
