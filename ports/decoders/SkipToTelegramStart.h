#pragma once

#include "ports/decoders/TelegramSink.h"

#include <QByteArray>
#include <QByteArrayView>

// Passes over the bytes in front of the next telegram from position `from` on: a BEL is the
// receiver's test byte and is answered with ACK, every other byte goes unanswered. Returns
// the position of the first of `startBytes`, or the buffer's end.
qsizetype SkipToTelegramStart(const QByteArray& buffer, qsizetype from, QByteArrayView startBytes, TelegramSink& sink);
