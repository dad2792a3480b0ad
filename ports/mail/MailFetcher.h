#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

// The outside mail fetcher "QYPOP3.exe" of the data folder for one mail port. It is not
// started again while an earlier run still works. The password goes to its standard input
// as one line, never on its command line, where every user of the machine could read it.
// A run still going when the port goes at the program's end is stopped with it.
class MailFetcher {
public:
    MailFetcher();
    ~MailFetcher();

    static QString ProgramPath();
    static QStringList Arguments(const QString& user, const QString& server, qint32 portNumber);

    bool IsRunning() const;
    // False when the program is missing, could not start or is still running.
    bool Start(const QString& user, const QString& password, const QString& server, qint32 portNumber);

private:
    std::unique_ptr<QProcess> m_process;
};
