/*
 * Checks names from outside with PathResolver::IsSafeName and logs each refusal, with the name
 * made printable.
 */
#include "core/text/OutsideName.h"

#include "core/text/LanguageTexts.h"
#include "core/log/SystemLog.h"
#include "platform/PathResolver.h"

namespace OutsideName {

bool Accept(const QString& name, qint32 refusedText)
{
    if (PathResolver::IsSafeName(name))
        return true;
    WriteSysLog(GetText(refusedText) + QStringLiteral(" (") + Printable(name) + u')', 3);
    return false;
}

QString Printable(const QString& text)
{
    QString shown = text;
    for (QChar& character : shown) {
        if (character.unicode() < 32 || character.unicode() == 127)
            character = u'?';
    }
    return shown;
}

}  // namespace OutsideName
