#pragma once

#include "ports/decoders/ScanMemory.h"
#include "ports/decoders/TelegramSink.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The port settings that shape text telegrams.
struct TextTelegramOptions {
    bool WrapWithSTXETX = true;
    bool RequireNumericIdCode = true;
    bool AdjustTabAndSpace = false;
    qint16 TextCrLfReplaceCharacter = 32;
    bool DOS7bitASCIItoISOLatin1 = false;
    bool DOS8bitASCIItoISOLatin1 = false;
};

// Message format 2: free text, either STX, text, ETX (bytes in front of the STX dropped) or
// a line ended by LF (every CR dropped). The first word is the alarm code when it is a
// number, or any word when numbers are not required. Texts are not answered.
class TextTelegramDecoder {
public:
    explicit TextTelegramDecoder(const TextTelegramOptions& options) : m_Options(options) {}

    // Takes every complete text from the buffer; an unfinished one stays for the next piece.
    // Form feeds and tabs never stay in the buffer. The sink must not touch the buffer. The
    // memory is the buffer's: what earlier passes over it left holds no end of a text and
    // needs no second look.
    void Decode(QByteArray& buffer, TelegramSink& sink, ScanMemory& memory) const;

private:
    // Form feeds and tabs (and CR when texts end at LF) from position from on.
    void RemoveDroppedBytes(QByteArray& buffer, qsizetype from) const;
    void RaiseEvent(const QByteArray& telegram, TelegramSink& sink) const;
    QString WithLineEndsReplaced(const QString& text) const;

    TextTelegramOptions m_Options;
};
