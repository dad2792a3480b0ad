#include "editors/SettingColour.h"

#include "core/text/StringHelpers.h"

QColor SettingColour::ToColour(const QString& text)
{
    // The platform's colour value holds red in its lowest byte.
    const qint32 value = HexToLong(text.mid(4, 2) + text.mid(2, 2) + text.mid(0, 2));
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString SettingColour::ToText(const QColor& colour)
{
    return QStringLiteral("%1%2%3")
        .arg(colour.red(), 2, 16, QChar(u'0'))
        .arg(colour.green(), 2, 16, QChar(u'0'))
        .arg(colour.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

QString SettingColour::Replace(const QString& oldValue, int index, const QColor& chosen, bool pair)
{
    const QString h = ToText(chosen);
    if (!pair && !oldValue.contains(u';'))
        return h;
    // A missing colour of a pair is the black that the editor shows for it.
    QString first = GetField(oldValue, 0, ";");
    QString second = GetField(oldValue, 1, ";");
    if (first.isEmpty())
        first = ToText(ToColour(first));
    if (second.isEmpty())
        second = ToText(ToColour(second));
    return index == 0 ? h + u';' + second : first + u';' + h;
}
