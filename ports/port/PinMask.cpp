/*
 * Hides the SIM PIN in shown traffic in two steps: first every occurrence of the PIN's bytes is
 * replaced, then the argument of each "+CPIN=", found in any case, is replaced up to a quote, CR
 * or LF.
 */
#include "ports/port/PinMask.h"

#include "platform/Ansi.h"

namespace {

const QByteArray Masked = QByteArrayLiteral("***");
const QByteArray PinCommand = QByteArrayLiteral("+CPIN=");

}  // namespace

QByteArray PinMask::Apply(const QByteArray& data, const QString& pin)
{
    if (pin.isEmpty())
        return data;
    QByteArray shown = data;
    shown.replace(Ansi::Encode(pin), Masked);
    qsizetype from = 0;
    for (;;) {
        // Searched in an upper-case copy so that "at+cpin=" matches too.
        const qsizetype command = shown.toUpper().indexOf(PinCommand, from);
        if (command < 0)
            break;
        qsizetype start = command + PinCommand.size();
        // The opening quote, if there is one, stays visible.
        if (start < shown.size() && shown.at(start) == '"')
            ++start;
        qsizetype end = start;
        while (end < shown.size() && shown.at(end) != '"' && shown.at(end) != '\r' && shown.at(end) != '\n')
            ++end;
        // An argument that is already "***" after the first step is left as it is.
        if (end > start && shown.mid(start, end - start) != Masked)
            shown.replace(start, end - start, Masked);
        // The next search starts inside this argument, so it never finds the same command again.
        from = start;
    }
    return shown;
}
