#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The internet transfer control: one request at a time over HTTP or HTTPS, with the
// control's state numbers and its StateChanged event.
//
// A request ends in state 12 (response complete) when the server answered, whatever its
// HTTP status, or 11 (request failed) when no answer came (refused, unreachable, bad
// address...). Cancel ends a running request without an event. Only the first
// ResponseLimit bytes of a response are kept; the rest is read and dropped, so a large
// response still completes.
class Inet : public QObject {
    Q_OBJECT

public:
    enum ProtocolConstants { icHTTP = 4, icHTTPS = 5 };
    enum StateConstants {
        icNone = 0,
        icRequesting = 5,
        icReceivingResponse = 7,
        icResponseReceived = 8,
        icError = 11,
        icResponseCompleted = 12,
    };
    static constexpr qint64 DefaultResponseLimit = 65536;

    explicit Inet(QObject* parent = nullptr);
    ~Inet() override;

    int Protocol() const { return m_protocol; }
    // The scheme of an address given without one.
    void SetProtocol(int protocol) { m_protocol = protocol; }
    qint64 ResponseLimit() const { return m_responseLimit; }
    void SetResponseLimit(qint64 bytes) { m_responseLimit = bytes; }

    bool StillExecuting() const;
    // Only "GET" is known; another operation fails as a request would.
    void Execute(const QString& url, const QString& operation);
    void Cancel();
    // The next at most `size` bytes of the response kept so far.
    QByteArray GetChunk(qint64 size);

signals:
    void StateChanged(int state);

private:
    void OnReadyRead();
    void OnFinished();
    void Report(int state);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    int m_protocol = icHTTP;
    qint64 m_responseLimit = DefaultResponseLimit;
    QByteArray m_response;
    qsizetype m_readPosition = 0;
    bool m_receiving = false;
    // Counts requests and cancels: a refusal queued for an earlier request is dropped.
    quint64 m_generation = 0;
};
