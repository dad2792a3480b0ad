/*
 * Reads the caller's number from the first comma field of a "+CLIP:" line, without blanks or
 * quotes, and puts it in international form by the number type in the second field.
 */
#include "ports/decoders/GsmCallerId.h"

#include "core/text/StringHelpers.h"
#include "intake/translations/TranslationFileFormat.h"
#include "platform/ValueConversion.h"

namespace {

const QString CallerLine = QStringLiteral("+CLIP:");
constexpr qint32 NationalNumber = 129;

}  // namespace

bool GsmCallerId::IsCallerLine(const QString& line)
{
    return line.startsWith(CallerLine);
}

QString GsmCallerId::Number(const QString& line, const QString& defaultCountryCode)
{
    const QString rest = line.mid(CallerLine.size());
    QString number = TranslationFileFormat::TrimBlanks(GetField(rest, 0, ","));
    number.remove(u'"');
    const qint32 type = CLng(Val(GetField(rest, 1, ",")));
    // Example: type 129, "0701234567" and country code "0046" give "0046701234567"; a number
    // already starting "00" stays as it is.
    if (type == NationalNumber && number.startsWith(u'0') && !number.startsWith(QStringLiteral("00")))
        number = defaultCountryCode + number.mid(1);
    number.replace(u'+', QStringLiteral("00"));
    return number;
}
