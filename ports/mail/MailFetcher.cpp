/*
 * Runs the outside POP3 fetcher as a child process held in m_process, so IsRunning can refuse a
 * second start while a run lasts. Start resolves the program in the data folder, passes user,
 * server and port on its command line, sends its output nowhere, and writes the password to its
 * standard input once the process has started.
 */
#include "ports/mail/MailFetcher.h"

#include "core/settings/StationState.h"
#include "platform/Ansi.h"
#include "platform/PathResolver.h"

#include <QFileInfo>
#include <QProcess>

// Defined here, where QProcess is a complete type, as the unique_ptr needs.
MailFetcher::MailFetcher() = default;

MailFetcher::~MailFetcher() = default;

QString MailFetcher::ProgramPath()
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("QYPOP3.exe"));
}

QStringList MailFetcher::Arguments(const QString& user, const QString& server, qint32 portNumber)
{
    return {QStringLiteral("/POP3User:") + user, QStringLiteral("/POP3Server:") + server,
            QStringLiteral("/POP3PortNumber:") + QString::number(portNumber), QStringLiteral("/PreventUnload")};
}

bool MailFetcher::IsRunning() const
{
    // No process made yet counts as not running.
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool MailFetcher::Start(const QString& user, const QString& password, const QString& server, qint32 portNumber)
{
    if (IsRunning())
        return false;
    const QString program = ProgramPath();
    if (!QFileInfo(program).isFile())
        return false;
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program);
    m_process->setArguments(Arguments(user, server, portNumber));
    m_process->setWorkingDirectory(State().DataFolder);
    // With output and errors sent to the null device, nothing has to read them.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start();
    // Waits at most 5000 ms for the process to start; if it has not started by then, Start returns
    // false.
    if (!m_process->waitForStarted(5000))
        return false;
    m_process->write(Ansi::Encode(password) + '\n');
    // Closing the channel ends the input after the single password line.
    m_process->closeWriteChannel();
    return true;
}
