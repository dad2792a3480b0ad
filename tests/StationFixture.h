#pragma once

#include "HeldTcpPort.h"
#include "SocketReading.h"
#include "StoredEvents.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/events/cAlarm.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/DailyFileName.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

// A data folder for a whole station: English language, no Corvane listener, and one KDM600
// receiver port (TCP server on 127.0.0.1) translating with the fixture translation "Kdm".
class StationFixture {
public:
    StationFixture()
    {
        portNumber = heldPort.Number();
        Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n[Corvane]\r\nPort=-1\r\n");
        Write("Settings/PortKdm.ini", "[General]\r\nPortType=TCPS\r\nPortDescription=KDM receiver\r\n"
                                      "MessageFormat=0\r\nBindSocketToAddress=127.0.0.1\r\nPortNumber=" +
                                          QByteArray::number(portNumber) + "\r\n[Translate]\r\nRobofon=Kdm\r\n");
        for (const char* name : {"Kdm.IDCode", "Kdm.TypeCode"})
            QFile::copy(Fixture(QStringLiteral("kdm600/") + name), Path() + "Settings/" + name);
    }

    QString Path() const { return dir.path() + "/"; }

    // The language texts the program speaks, in this process, for the expected lines; the
    // station state then points at this folder.
    bool LoadTexts() const
    {
        State().DataFolder = Path();
        State().ProgramFolder = QCoreApplication::applicationDirPath() + "/";
        return LoadLanguageFile();
    }
    QString PathArgument() const { return "/PATH:" + dir.path(); }

    void Write(const QString& relative, const QByteArray& bytes) const
    {
        const QString full = Path() + relative;
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QByteArray Read(const QString& relative) const
    {
        QFile file(Path() + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Today's system log, whatever its date.
    QString SysLog() const
    {
        QString text;
        for (const QFileInfo& file : QDir(Path() + "LogFiles").entryInfoList({"*.LOG"}, QDir::Files))
            text += QString::fromLatin1(Read("LogFiles/" + file.fileName()));
        return text;
    }

    // The entries of today's system log as "type;text", without date and time.
    QStringList SysLogEntries() const
    {
        return SysLogEntriesOf(Path() + "LogFiles/" + DailyFileName::For(Clock::Now(), ".LOG"));
    }

    // Connects to the receiver port once it listens.
    bool Connect(QTcpSocket& caller, int timeoutMs = 10000) const
    {
        return ConnectWhenListening(caller, portNumber, timeoutMs);
    }

    // The first record of the single event file, once it has one.
    std::unique_ptr<cAlarm> StoredEvent(int timeoutMs = 10000) const
    {
        const QString events = Path() + "Data/Events.DAT";
        if (!Wait::Until([&] { return QFileInfo(events).size() > 0; }, timeoutMs))
            return nullptr;
        QFile file(events);
        auto stored = std::make_unique<cAlarm>();
        if (!file.open(QIODevice::ReadOnly) || stored->ReadFromDisk(file, 1) <= 0)
            return nullptr;
        return stored;
    }

    // Every record of the single event file, in file order.
    QList<cAlarm> StoredEvents() const { return ::StoredEvents(Path() + "Data/Events.DAT"); }

    static QByteArray Answer(QTcpSocket& caller, int count) { return ReceiveAtLeast(caller, count, 10000); }

    static QString Program() { return QCoreApplication::applicationDirPath() + "/quelvar"; }

    QTemporaryDir dir;
    HeldTcpPort heldPort;
    quint16 portNumber = 0;
};

// "P" telegram, line card 0x12, protocol "0", alarm code 10010312 (ID 1001, type 12).
inline const QByteArray Kdm600Burglary("\x02  P2403051159\x12" "0" "10010312" "\x03" "\x7D", 26);

// A "P" telegram like Kdm600Burglary with another eight-character alarm code; its check byte
// is the XOR of the bytes from the first blank to the ETX.
inline QByteArray Kdm600Telegram(const QByteArray& alarmCode)
{
    QByteArray telegram = QByteArray("\x02  P2403051159\x12" "0", 16) + alarmCode + '\x03';
    char check = 0;
    for (qsizetype i = 1; i < telegram.size(); ++i)
        check = char(check ^ telegram[i]);
    return telegram + check;
}

// The real program as a child process, killed when the test ends; its per-user settings
// live in a folder of its own.
class StationProcess {
public:
    ~StationProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    void Start(const QString& program, const QStringList& arguments, bool service = true)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("LC_ALL", "C");
        environment.insert("XDG_CONFIG_HOME", userSettings.path());
        for (auto it = extraEnvironment.cbegin(); it != extraEnvironment.cend(); ++it)
            environment.insert(it.key(), it.value());
        process.setProcessEnvironment(environment);
        QStringList all = arguments;
        if (service)
            all << "/RunAsService";
        process.start(program, all);
    }
    // The exit status, or -1 when it did not end in time.
    int Finished(int timeoutMs = 30000)
    {
        if (!process.waitForFinished(timeoutMs))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // Set before Start: variables the program gets besides the usual ones.
    QHash<QString, QString> extraEnvironment;
    QProcess process;
    QTemporaryDir userSettings;
};
