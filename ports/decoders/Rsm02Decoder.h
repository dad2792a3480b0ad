#pragma once

#include "ports/decoders/TelegramProtocol.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class EntryPort;

// The port and station settings that shape RSM-02 decoding.
struct Rsm02Options {
    bool TimeStampFromKDM = false;
    bool ParseCLIDasProtocol = false;
    QString CLIdTranslatedSIAAliveTestType = QStringLiteral("99");
    QString CLIdTranslatedContactIDAliveTestType = QStringLiteral("99");
    QString CLIdTranslatedDefaultAliveTestType = QStringLiteral("99");
    QString PortDescription;
    qint16 SIAAsciiBlockAsSeparateEvent = 1;
    qint16 SIADecodeErrorType = 0;
    // Whose translations a calling number is looked up in; none: no number is
    // known.
    const EntryPort* Port = nullptr;
};

// Message format 4: RSM-02 telegrams, answered with ACK or NAK, the BEL test
// byte and the ENQ clock request. Layout: STX, two blanks, L (the position of
// the checksum), kind ("P" alarm), date and time as five binary bytes, line
// card, type letter, flags (bit 0: speech follows), one byte, text, the
// additive checksum of everything between STX and checksum (high, low), ETX.
// The text is an alarm code, SIA text, or a caller block "[D" + number
// ("[B": withheld) that makes a call from a known number an alive test.
class Rsm02Decoder {
public:
    static constexpr int MinimumLength = 17;

    explicit Rsm02Decoder(const Rsm02Options& options)
        : m_Options(options)
    {
    }

    // Takes every complete telegram from the front of the buffer; an unfinished
    // one stays for the next piece, so what is left is always shorter than the
    // longest telegram. The sink must not touch the buffer.
    void Decode(QByteArray& buffer, TelegramSink& sink) const;

    // Protocol name and translation slot of a type letter; unknown letters give
    // no name and slot 0.
    static TelegramProtocol ProtocolOf(char typeLetter);

private:
    struct Telegram;

    void RaiseEvents(const QByteArray& telegram, TelegramSink& sink, const DateValue& arrival) const;
    void RaiseCallerEvent(const Telegram& telegram, TelegramSink& sink) const;
    void RaiseSiaEvents(const Telegram& telegram, TelegramSink& sink) const;

    Rsm02Options m_Options;
};
