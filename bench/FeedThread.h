#pragma once

// A receiver's caller on a thread of its own: each ACK is timed when it arrives, not when the
// driver's loop is done relaying and checking what the client programs took. Everything the
// stream does runs on that thread; the driver reaches it only through Call.
#include "StationLoad.h"

#include <QObject>
#include <QThread>

#include <memory>

class FeedThread {
public:
    FeedThread(quint16 port, int window, const std::vector<QByteArray>& telegrams)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_context, [&] { m_stream = std::make_unique<StationLoad::Stream>(port, window, telegrams, 0); },
                                  Qt::BlockingQueuedConnection);
    }
    ~FeedThread()
    {
        QMetaObject::invokeMethod(&m_context, [&] { m_stream.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Runs work on the stream's thread and returns when it is done.
    template <typename Work>
    void Call(Work work)
    {
        QMetaObject::invokeMethod(&m_context, [&] {
            if (m_stream)
                work(*m_stream);
        }, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<StationLoad::Stream> m_stream;
};
