#pragma once

// Follows a client program's traffic logs as they grow: reads only what was appended since the
// last look, and counts the frames the program logged as received.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace LinkLoad {

class TrafficFollower {
public:
    explicit TrafficFollower(QString folder) : m_folder(std::move(folder)) {}

    // Reads what the logs gained; the count of received frames after it.
    qint64 Update()
    {
        const QDir logs(m_folder + "/LogFiles");
        // One log a day: oldest first, so frames are counted in the order they came.
        for (const QString& name : logs.entryList({"Traffic_*.LOG"}, QDir::Files, QDir::Name)) {
            QFile file(logs.filePath(name));
            qint64& position = m_positions[name];
            if (file.size() <= position || !file.open(QIODevice::ReadOnly))
                continue;
            file.seek(position);
            const QByteArray appended = file.read(file.size() - position);
            // A line still being written is read again next time.
            const qsizetype complete = appended.lastIndexOf('\n') + 1;
            position += complete;
            for (qsizetype at = appended.indexOf(" <- "); at >= 0 && at < complete; at = appended.indexOf(" <- ", at + 4))
                ++m_received;
        }
        return m_received;
    }

    qint64 Received() const { return m_received; }

private:
    QString m_folder;
    QHash<QString, qint64> m_positions;
    qint64 m_received = 0;
};

}  // namespace LinkLoad
