#include "link/LinkTrafficLog.h"

#include "core/settings/StationState.h"
#include "core/text/AnsiTextFile.h"
#include "link/LinkSettings.h"
#include "link/wire/StationLinkCommand.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The day's log before its name is matched to the folder's spelling.
QString DayPath()
{
    return State().DataFolder + QStringLiteral("LogFiles/Traffic_") + FormatDate(Clock::Now(), QStringLiteral("YYYY-MM-DD"))
           + QStringLiteral(".LOG");
}

// The log stays open a second at a time: finding, opening and closing it for every frame took
// most of the time of a client taking a store. Opened again each second, so a log moved or
// removed meanwhile is made again, and at once for another day or data folder.
class OpenLog {
public:
    static constexpr qint64 ReopenMs = 1000;
    ~OpenLog() { Close(); }

    void Append(const QString& wanted, const QByteArray& bytes)
    {
        if (m_fd >= 0 && (wanted != m_wanted || m_opened.elapsed() >= ReopenMs))
            Close();
        if (m_fd < 0) {
            const QByteArray path = QFile::encodeName(PathResolver::Resolve(wanted));
            m_fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
            if (m_fd < 0)
                return;
            m_wanted = wanted;
            m_opened.start();
        }
        // One write, so a reader never sees half a line but for a full disk.
        if (::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            Close();
    }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    QString m_wanted;
    QElapsedTimer m_opened;
};

OpenLog& Log()
{
    static OpenLog log;
    return log;
}

}  // namespace

namespace LinkTrafficLog {

QString Line(int code, qsizetype payloadLength, int direction)
{
    const DateValue now = Clock::Now();
    const QString length = (QStringLiteral("00000") + QString::number(payloadLength)).right(5);
    return FormatDate(now, QStringLiteral("YY-MM-DD")) + u' ' + FormatDate(now, QStringLiteral("HH:NN:SS "))
           + u' ' + (direction == Received ? QStringLiteral("<-") : QStringLiteral("->")) + u' ' + length + u' '
           + CommandWord(code);
}

QString File()
{
    return PathResolver::Resolve(DayPath());
}

}  // namespace LinkTrafficLog

void LogLinkTraffic(int code, qsizetype payloadLength, int direction)
{
    if (!LinkConfig().LogTraffic) {
        Log().Close();
        return;
    }
    Log().Append(DayPath(), AnsiTextFile::LineBytes(LinkTrafficLog::Line(code, payloadLength, direction)));
}
