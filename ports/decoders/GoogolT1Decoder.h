#pragma once

#include "ports/decoders/TelegramProtocol.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The port settings that shape GoogolT1 decoding.
struct GoogolT1Options {
    bool TimeStampFromKDM = false;
    qint16 GoogolTextLimit = 120;
    bool GoogolTextIsAlarmCode = false;
    bool DOS7bitASCIItoISOLatin1 = false;
    bool DOS8bitASCIItoISOLatin1 = false;
    qint16 TextCrLfReplaceCharacter = 32;
    bool AdjustTabAndSpace = false;
};

// Message format 1: binary GoogolT1 telegrams protected by CRC16 and answered by ACK and
// sequence, GoogolT1 text telegrams (STX, text, ETX; not answered) and the BEL test byte.
// Binary layout: SOH, kind ("0" alarm), sequence, two zero bytes, length n, then n bytes
// (date and time as six binary values, "UU!", type byte, speech byte, alarm text), then
// the CRC of everything before it, high byte first.
class GoogolT1Decoder {
public:
    static constexpr int FrameOverhead = 8;

    explicit GoogolT1Decoder(const GoogolT1Options& options) : m_Options(options) {}

    // Takes every complete telegram from the front of the buffer; an unfinished one stays
    // for the next piece. The sink must not touch the buffer.
    void Decode(QByteArray& buffer, TelegramSink& sink) const;

    // ACK alone for sequence 0, else ACK and 128 + the sequence (modulo 128).
    static QByteArray Acknowledgement(int sequence);
    // Protocol name and translation slot of a type byte; unknown bytes give no name and slot 0.
    static TelegramProtocol ProtocolOfType(unsigned char typeByte);

private:
    // True when a whole text telegram at start, ending at the ETX at etx (-1 none), was
    // decoded; start then lies behind it.
    bool TakeTextTelegram(const QByteArray& buffer, qsizetype& start, qsizetype etx, TelegramSink& sink) const;
    void RaiseAlarmTelegram(const QByteArray& telegram, TelegramSink& sink, const DateValue& arrival) const;
    QString CleanText(const QByteArray& bytes) const;

    GoogolT1Options m_Options;
};
