#pragma once

#include <QByteArray>
#include <QtGlobal>

// A long answer to one client (a whole store, every translation, a file), made a piece at a
// time as the client takes it, so that making it never holds the station for long and its
// frames never wait in memory all at once.
class ClientAnswer {
public:
    enum class Step {
        Frame,    // frame holds the next frame, header and payload; code is its command
        Working,  // a bounded piece of work done, no frame ready yet
        Done,     // every frame has been made
    };

    virtual ~ClientAnswer() = default;

    virtual Step Next(int& code, QByteArray& frame) = 0;
    // What the frames not yet made will take at least, counted against the client's send
    // queue while the answer waits behind another.
    virtual qint64 BytesOwedAtLeast() const = 0;
};
