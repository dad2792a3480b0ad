/*
 * Builds each answer by joining fixed markup with the given values, encoded by Ansi::Encode. The
 * two format 9 answers begin with the ISO-8859-1 declaration, while the format 6 and 7 receipt
 * carries none.
 */
#include "ports/decoders/XmlReceipts.h"

#include "platform/Ansi.h"
#include "platform/DateFormat.h"

namespace XmlReceipts {

namespace {

const QByteArray Declaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");

}  // namespace

QByteArray LarmTelegramReceipt(const QString& larmId)
{
    return "<larmtelegramkvittens><larmid>" + Ansi::Encode(larmId) + "</larmid><status>0</status></larmtelegramkvittens>";
}

QByteArray AlarmResponse(const QString& reference)
{
    return Declaration + "<alarmresponse><reference>" + Ansi::Encode(reference) +
           "</reference><status>0</status><info>OK</info></alarmresponse>";
}

QByteArray PingResponse(const QString& reference, const DateValue& arrival)
{
    // The milliseconds are fixed: the station keeps time in whole seconds.
    const QString arrivalTime = FormatDate(arrival, QStringLiteral("YYYY-MM-DD HH:NN:SS")) + QStringLiteral(".666");
    // The reference and the arrival time are the only parts that vary.
    return Declaration + "<pingresponse><reference>" + Ansi::Encode(reference) +
           "</reference><status>0</status><info>OK</info><arrivaltime>" + Ansi::Encode(arrivalTime) +
           "</arrivaltime></pingresponse>";
}

}  // namespace XmlReceipts
