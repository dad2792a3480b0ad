/*
 * Builds the caller number and CLIP caption of the simulated GSM modem.
 */
#include "CallerIdentity.h"

#include "platform/Ansi.h"
#include "platform/ValueConversion.h"

namespace CallerIdentity {

QString Number(const QString& text)
{
    return !text.isEmpty() && IsNumeric(text) ? text : DefaultNumber;
}

QString NumberType(const QString& number)
{
    return number.startsWith(u'+') ? QStringLiteral("145") : QStringLiteral("129");
}

QString ClipCaption(const QString& text)
{
    const QString number = Number(text);
    return QStringLiteral("Send +CLIP:\"%1\",%2").arg(number, NumberType(number));
}

QByteArray ClipBytes(const QString& caption)
{
    // mid(5) drops "Send ", so the bytes are CR LF followed by "+CLIP:".
    return "\r\n" + Ansi::Encode(caption.mid(5));
}

}  // namespace CallerIdentity
