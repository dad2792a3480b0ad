#pragma once

#include <QByteArray>

// What a receiver is answered in place of an answer that acknowledges, when the records of what
// it sent did not reach the disk: a NAK where its format has one, so it sends the telegram
// again; nothing where the format has none, so its own time-out sends it again.
namespace UnstoredAnswer {

QByteArray For(int messageFormat, const QByteArray& answer);

}  // namespace UnstoredAnswer
