#pragma once

#include "link/wire/LinkReceiveBuffer.h"
#include "platform/DateValue.h"
#include "platform/Winsock.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

// A client station's end of the station link: the one socket to the server, its receive
// buffer, sending, requests that wait for their answer, and (re)connecting. Socket handlers
// only take the bytes in and post the cutting; the frames are handled by ClientCommands.
class StationLinkClient : public QObject {
    Q_OBJECT

public:
    // Refused: another request still waits, so this one was not sent.
    enum class Reply { Answered, TimedOut, Refused };
    // Frames still to handle put off a request's time-out, for at most this many times its
    // time-out counted from the request or the last frame of its answer.
    static constexpr int WaitCeilingFactor = 10;

    explicit StationLinkClient(QObject* parent = nullptr);
    ~StationLinkClient() override;

    // Drops the event mirror, then connects to ServerAddress:NetworkPort, waiting up to 30
    // seconds of the 100 ms timer's countdown. True when connected.
    bool ReconnectNetworkClient();
    // The line that tells the system log the link is up.
    void LogConnected();
    // Drops the frame (and reports the lost link once) when not connected.
    void SendToServer(int code, const QByteArray& payload = QByteArray());
    // Sends and waits until the answer to this request has been handled or NetworkTimeout is
    // over without a frame of it (passes spent handling other frames not counted, up to the
    // ceiling); a time-out marks the link lost. Meanwhile a KEEPALIVE goes
    // whenever nothing was sent for a keep-alive interval. One request at a time: another one
    // started while this waits (from an event handled during the wait) is refused.
    Reply SendRequestAndWait(int code, const QByteArray& payload = QByteArray());
    // The tree, the translations, and the node selected before, from the server.
    Reply RequestInitialData();
    Reply RequestAllEvents();
    // LOGIN with the automatic login's name and password, when both are set.
    void AutoLogin();
    // After each connection: initial data, automatic login, every event.
    void Synchronise();

    bool IsConnected() const;
    QString LocalIP() const { return m_socket.LocalIP(); }
    // Received bytes not handled yet.
    qsizetype UnhandledBytes() const { return m_buffer.Size(); }

private:
    void OnDataArrival();
    void OnClose();
    void OnError(const QString& description);
    // Takes what waits in the socket while the buffer wants more; false when the connection
    // was dropped for it.
    bool TakeWaitingBytes();
    void PostCut();
    void CutFrames();
    // The stream cannot go on: the socket closes, the link is lost.
    void DropConnection(const QString& line);
    void HandleFrame(const StationLinkFrame& frame);
    void ReportLostLink(const QString& detail = QString());

    Winsock m_socket;
    LinkReceiveBuffer m_buffer;
    // Since the last frame sent to the server.
    QElapsedTimer m_sinceSent;
    // Since the request that waits was sent, or the last frame of its answer came.
    QElapsedTimer m_sinceAnswerFrame;
    bool m_cutPosted = false;
    // Counts connections, so a cut posted for an old one stops.
    quint64 m_generation = 0;
};
