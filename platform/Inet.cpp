/*
 * Runs one GET request at a time through a QNetworkAccessManager and turns its progress into the
 * control's state numbers, emitted as StateChanged. Execute cancels any running request and starts
 * a new reply. OnReadyRead keeps bytes up to the response limit and drains the rest, and
 * OnFinished reports completion or error. GetChunk then hands out the kept bytes in order from a
 * read position that Execute resets. A generation counter, bumped by Execute and Cancel, lets a
 * refusal queued for an earlier request be ignored.
 */
#include "platform/Inet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

Inet::Inet(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

Inet::~Inet()
{
    Cancel();
}

bool Inet::StillExecuting() const
{
    return m_reply && m_reply->isRunning();
}

void Inet::Execute(const QString& url, const QString& operation)
{
    // Cancelling first disconnects the old reply, so none of its late signals can mix into the new
    // response.
    Cancel();
    ++m_generation;
    m_response.clear();
    m_readPosition = 0;
    m_receiving = false;

    QString address = url;
    if (!address.contains(QStringLiteral("://")))
        address.prepend(m_protocol == icHTTPS ? QStringLiteral("https://") : QStringLiteral("http://"));
    const QUrl target(address, QUrl::TolerantMode);
    if (operation.compare(QStringLiteral("GET"), Qt::CaseInsensitive) != 0 || !target.isValid()) {
        // The control reports a refused request as an event, never during the call.
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            // The generation captured when the refusal was queued differs once Execute or Cancel
            // has run since, so the stale refusal is dropped.
            if (generation == m_generation)
                Report(icError);
        });
        return;
    }
    QNetworkRequest request(target);
    // Skips any cache, so each Execute reaches the network.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &Inet::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Inet::OnFinished);
    Report(icRequesting);
}

void Inet::Cancel()
{
    ++m_generation;
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

QByteArray Inet::GetChunk(qint64 size)
{
    if (size <= 0)
        return {};
    const QByteArray chunk = m_response.mid(m_readPosition, qsizetype(size));
    m_readPosition += chunk.size();
    return chunk;
}

void Inet::OnReadyRead()
{
    if (!m_reply)
        return;
    if (!m_receiving) {
        m_receiving = true;
        Report(icReceivingResponse);
        // A StateChanged handler may have cancelled or restarted the request; Cancel nulls
        // m_reply, so stop here when that happened.
        if (!m_reply)
            return;
    }
    // Example: with the default limit 65536 and 65000 bytes kept, at most 536 more are read; when
    // room is zero or negative, nothing is appended.
    const qint64 room = m_responseLimit - m_response.size();
    if (room > 0)
        m_response.append(m_reply->read(room));
    // Beyond the limit the bytes are only drained.
    while (m_reply && m_reply->bytesAvailable() > 0)
        m_reply->skip(m_reply->bytesAvailable());
}

void Inet::OnFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Takes any bytes still buffered before the reply is let go.
    OnReadyRead();
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    // Any HTTP status, 404 included, counts as an answer; only a missing status is an error. The
    // reply can still be read here, because deleteLater deletes it only after control returns to
    // the event loop.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (answered) {
        Report(icResponseReceived);
        Report(icResponseCompleted);
    } else {
        Report(icError);
    }
}

void Inet::Report(int state)
{
    emit StateChanged(state);
}
