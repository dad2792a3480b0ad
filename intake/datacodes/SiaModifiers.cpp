/*
 * Replaces the first two characters of each comma-separated modifier field with codeText's answer
 * and keeps the rest of the field. For example, "ri12,pi3/x" gives the text of ri followed by
 * "12", then the text of pi followed by "3", then "/x". The first empty field, as after ",,", ends
 * the list.
 */
#include "intake/datacodes/SiaModifiers.h"

#include <QStringList>

QString TranslateSiaModifiers(const QString& modifiers, const std::function<QString(const QString&)>& codeText)
{
    const qsizetype slash = modifiers.indexOf(u'/');
    const QString head = slash < 0 ? modifiers : modifiers.left(slash);
    const QString tail = slash < 0 ? QString() : modifiers.mid(slash + 1);

    QString translated;
    for (const QString& field : head.split(u',')) {
        if (field.isEmpty())
            break;
        if (!translated.isEmpty())
            translated += u',';
        translated += codeText(field.left(2)) + field.mid(2);
    }
    if (!tail.isEmpty())
        translated += u'/' + tail;
    return translated;
}
