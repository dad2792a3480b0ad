#pragma once

// Follows a client program's traffic logs as they grow: reads only what was appended since the
// last look, and counts the frames the program logged as received.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace LinkLoad {

// A client's traffic logs, one a day, oldest first.
inline QStringList TrafficLogs(const QString& folder)
{
    QStringList paths;
    const QDir logs(folder + "/LogFiles");
    for (const QString& name : logs.entryList({"Traffic_*.LOG"}, QDir::Files, QDir::Name))
        paths << logs.filePath(name);
    return paths;
}

class TrafficFollower {
public:
    explicit TrafficFollower(QString folder) : m_folder(std::move(folder)) {}

    // Reads what the logs gained; the count of received frames after it.
    qint64 Update()
    {
        // Oldest first, so frames are counted in the order they came.
        for (const QString& path : TrafficLogs(m_folder)) {
            QFile file(path);
            qint64& position = m_positions[path];
            QByteArray appended;
            if (file.size() > position && file.open(QIODevice::ReadOnly) && file.seek(position))
                appended = file.read(file.size() - position);
            // A line still being written is read again next time.
            const qsizetype complete = appended.lastIndexOf('\n') + 1;
            qsizetype counted = 0;
            for (Marked& mark : m_marks) {
                if (mark.count >= 0 || mark.log != path)
                    continue;
                // Only the lines the log had ended when the mark was taken.
                const qint64 within = mark.offset - position;
                const qsizetype upTo = within <= 0 ? 0 : appended.lastIndexOf('\n', qsizetype(std::min<qint64>(within, complete)) - 1) + 1;
                Count(appended, counted, upTo);
                counted = upTo;
                mark.count = m_received;
            }
            Count(appended, counted, complete);
            position += complete;
        }
        return m_received;
    }

    qint64 Received() const { return m_received; }

    // Notes where the logs end now, without reading them: a stat, so a caller that must answer
    // at once never waits for a log that grew large since the last look.
    int Mark()
    {
        const QStringList names = TrafficLogs(m_folder);
        Marked mark;
        if (names.isEmpty())
            mark.count = 0;
        else
            mark = Marked{names.last(), QFileInfo(names.last()).size(), -1};
        m_marks.push_back(mark);
        return int(m_marks.size() - 1);
    }

    // The received frames the logs held at a mark: read up to it if it was not yet.
    qint64 CountAt(int mark)
    {
        if (m_marks[size_t(mark)].count < 0)
            Update();
        return m_marks[size_t(mark)].count;
    }

private:
    struct Marked {
        QString log;
        qint64 offset = 0;
        qint64 count = -1;  // not read that far yet
    };

    void Count(const QByteArray& text, qsizetype from, qsizetype to)
    {
        for (qsizetype at = text.indexOf(" <- ", from); at >= 0 && at < to; at = text.indexOf(" <- ", at + 4))
            ++m_received;
    }

    QString m_folder;
    QHash<QString, qint64> m_positions;
    qint64 m_received = 0;
    std::vector<Marked> m_marks;
};

}  // namespace LinkLoad
