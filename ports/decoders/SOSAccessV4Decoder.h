#pragma once

#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>

// Message format 9: XML alarm requests (element "AlarmRequest": Authentication, EventCode,
// TransmitterCode, EventText, Reference), each raising one event that carries the request's
// content as its XML document, and keep-alive requests ("PingRequest"), raising none. Each
// request is answered with a response naming its Reference.
class SOSAccessV4Decoder {
public:
    // Takes every complete alarm request from the buffer, then every complete ping behind
    // the last of them; each takes the text in front of it along, so a ping in front of an
    // alarm request goes unanswered. An unfinished request stays for the next piece. The
    // responses of the pass go out in one send at its end. The sink must not touch the
    // buffer. The memory is the buffer's: what earlier passes over it found out.
    static void Decode(QByteArray& buffer, TelegramSink& sink, ScanMemory& memory);
};
