#pragma once

#include <QByteArray>
#include <QtGlobal>

// A long answer to one client (a whole store, every translation), made a frame at a time as
// the client takes it, so that making it never holds the station for long and its frames
// never wait in memory all at once.
class ClientAnswer {
public:
    virtual ~ClientAnswer() = default;

    // The next frame's code and payload; false once every frame has been made.
    virtual bool Next(int& code, QByteArray& payload) = 0;
    // What the frames not yet made will take at least, counted against the client's send
    // queue while the answer waits behind another.
    virtual qint64 BytesOwedAtLeast() const = 0;
};
