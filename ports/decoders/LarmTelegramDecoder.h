#pragma once

#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>

// Message formats 6 and 7: XML alarm telegrams, elements "LarmTelegram" with the children
// Anvandare (sender), Losen (password, not used), LarmTyp (type number), LarmId and
// TillaggsInfo. Each is acknowledged with a receipt naming its LarmId. The two formats
// differ only in which of LarmId and TillaggsInfo is the alarm code.
class LarmTelegramDecoder {
public:
    enum class Format { SOSAccessMini, AptusMini };

    explicit LarmTelegramDecoder(Format format) : m_Format(format) {}

    // Takes every complete telegram from the buffer, with the text in front of it; an
    // unfinished one stays for the next piece. The receipts of the pass go out in one send
    // at its end. The sink must not touch the buffer. The memory is the buffer's: what
    // earlier passes over it found out.
    void Decode(QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) const;

private:
    Format m_Format;
};
