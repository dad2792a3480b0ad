#pragma once

#include "core/calls/StationLinkCalls.h"
#include "core/events/cAlarm.h"

#include <QHash>
#include <QStringList>

// Records the calls into the station link in order, one line of text each, and gives the
// logged-in user's signature. Installs itself for its lifetime.
class FakeStationLink : public StationLinkCalls {
public:
    FakeStationLink() { SetStationLink(this); }
    ~FakeStationLink() override { SetStationLink(nullptr); }

    QStringList calls;
    QString signature;

    void SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code) override
    {
        // The user is quoted so that an empty user still shows, as user=''. No other alarm fields
        // appear in the line.
        calls << QStringLiteral("SendAlarmToNetwork mode=%1 client=%2 code=%3 id=%4 status=%5 user='%6'")
                     .arg(mode)
                     .arg(clientIndex)
                     .arg(code)
                     .arg(alarm.m_AlarmId)
                     .arg(alarm.m_Status)
                     .arg(alarm.m_User);
    }
    void SendAlarmToServer(const cAlarm& alarm) override
    {
        calls << QStringLiteral("SendAlarmToServer id=%1 status=%2 user='%3'")
                     .arg(alarm.m_AlarmId)
                     .arg(alarm.m_Status)
                     .arg(alarm.m_User);
    }
    // Returned as the test set it; an unset signature is an empty string.
    QString LoggedInUserSignature() const override { return signature; }
    QString userName;
    QString LoggedInUserName() const override { return userName; }
    void DecideNetworkRole(bool askForMode) override
    {
        calls << QStringLiteral("DecideNetworkRole %1").arg(askForMode ? -1 : 0);
    }
    // What the start-up steps answer.
    bool shareAnswer = true;
    bool connectAnswer = true;
    bool listenAnswer = true;
    bool ProbeServerShare() override
    {
        calls << QStringLiteral("ProbeServerShare");
        return shareAnswer;
    }
    bool ConnectToServer() override
    {
        calls << QStringLiteral("ConnectToServer");
        return connectAnswer;
    }
    bool ListenForClients() override
    {
        calls << QStringLiteral("ListenForClients");
        return listenAnswer;
    }
    void SendToServer(int code, const QByteArray& payload) override
    {
        // The payload is written as lowercase hex with no separators. This differs from HexOf's
        // spaced uppercase form, so compare with toHex output.
        calls << QStringLiteral("SendToServer %1 %2").arg(code).arg(QString::fromLatin1(payload.toHex()));
    }
    // Whether a request gets its answer.
    bool requestAnswered = false;
    bool SendRequestAndWait(int code, const QByteArray& payload) override
    {
        calls << QStringLiteral("SendRequestAndWait %1 %2").arg(code).arg(QString::fromLatin1(payload.toHex()));
        // With the default false, every request counts as unanswered until a test sets
        // requestAnswered.
        return requestAnswered;
    }
    void SendServiceModeToClients(const QString& translationName, const QString& idCode, qint16 serviceMode,
                                  const DateValue& periodBegin, const DateValue& periodEnd) override
    {
        // The two-string arg fills %1 and %2 with the translation name and ID code. The dates are
        // then written in ISO form after the mode.
        calls << QStringLiteral("SendServiceModeToClients %1 %2 mode=%3 %4 %5")
                     .arg(translationName, idCode)
                     .arg(serviceMode)
                     .arg(periodBegin.ToDateTime().toString(Qt::ISODate), periodEnd.ToDateTime().toString(Qt::ISODate));
    }
    void SendAliveTestResetToClients(const QString& translationName, const QString& idCode) override
    {
        calls << QStringLiteral("SendAliveTestResetToClients %1 %2").arg(translationName, idCode);
    }
    void SendAliveTestResetToServer(const QString& translationName, const QString& idCode) override
    {
        calls << QStringLiteral("SendAliveTestResetToServer %1 %2").arg(translationName, idCode);
    }
    void SendServiceModeToServer(const QString& translationName, const QString& idCode, qint16 serviceMode,
                                 const DateValue& periodBegin, const DateValue& periodEnd) override
    {
        calls << QStringLiteral("SendServiceModeToServer %1 %2 mode=%3 %4 %5")
                     .arg(translationName, idCode)
                     .arg(serviceMode)
                     .arg(periodBegin.ToDateTime().toString(Qt::ISODate), periodEnd.ToDateTime().toString(Qt::ISODate));
    }
    void ResendTranslationsToClients() override { calls << QStringLiteral("ResendTranslationsToClients"); }
    void DropSilentClients(qint32 silenceLimitSeconds) override
    {
        calls << QStringLiteral("DropSilentClients %1").arg(silenceLimitSeconds);
    }

    bool connectionLost = false;
    // Answers of the reconnect window, first first; none: the link is back.
    QList<bool> reconnectAnswers;
    // Only reports the field; nothing here sets it, so the test decides when the link counts as
    // lost.
    bool ConnectionLost() const override { return connectionLost; }
    void SendKeepAlive() override { calls << QStringLiteral("SendKeepAlive"); }
    bool NetworkReconnect() override
    {
        calls << QStringLiteral("NetworkReconnect");
        // Each queued answer is used once, oldest first. After the queue runs out, every further
        // reconnect succeeds.
        return reconnectAnswers.isEmpty() ? true : reconnectAnswers.takeFirst();
    }
    void ShutDownServer() override { calls << QStringLiteral("ShutDownServer"); }

    // The server's answers to SCANFORFILES by pattern.
    QHash<QString, QString> fileLists;
    QString ScanForFiles(const QString& pattern) override
    {
        calls << QStringLiteral("ScanForFiles ") + pattern;
        // A pattern with no entry gives an empty string, the same as a server that listed nothing.
        return fileLists.value(pattern);
    }
    void SendLogout() override { calls << QStringLiteral("SendLogout"); }
};
