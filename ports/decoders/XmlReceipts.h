#pragma once

#include "platform/DateValue.h"

#include <QByteArray>
#include <QString>

// The answers of the XML formats. Their status is always "0": a complete request is always
// taken, and there is no negative answer.
namespace XmlReceipts {

// For one alarm telegram of formats 6 and 7, naming its LarmId.
QByteArray LarmTelegramReceipt(const QString& larmId);
// For one alarm request of format 9, naming its Reference.
QByteArray AlarmResponse(const QString& reference);
// For one keep-alive request of format 9, with the time it arrived.
QByteArray PingResponse(const QString& reference, const DateValue& arrival);

}  // namespace XmlReceipts
