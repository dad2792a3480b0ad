#include "core/text/OutsideName.h"

#include "core/text/LanguageTexts.h"
#include "core/log/SystemLog.h"
#include "platform/PathResolver.h"

namespace OutsideName {

bool Accept(const QString& name, qint32 refusedText)
{
    if (PathResolver::IsSafeName(name))
        return true;
    QString shown = name;
    for (QChar& character : shown) {
        if (character.unicode() < 32 || character.unicode() == 127)
            character = u'?';
    }
    WriteSysLog(GetText(refusedText) + QStringLiteral(" (") + shown + u')', 3);
    return false;
}

}  // namespace OutsideName
