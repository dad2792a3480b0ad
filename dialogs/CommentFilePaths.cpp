/*
 * Works out an object's folders and files from its key. Each "/"-separated part, the last one also
 * with ".TXT" added, and when asked the type code file name, must pass OutsideName::Accept. The
 * first refusal returns the empty result, with Allowed false.
 */
#include "dialogs/CommentFilePaths.h"

#include "core/text/OutsideName.h"

#include <QStringList>

namespace {

constexpr qint32 NameRefusedText = 5671;

}  // namespace

QString CommentFilePaths::TranslationOf(const QString& key)
{
    // For example, "A/B/C" gives "A", and a key without "/" is returned whole.
    return key.section(u'/', 0, 0);
}

CommentFilePaths CommentFilePaths::ForObject(const QString& key, const QString& typeCode, bool withTypeCode)
{
    CommentFilePaths paths;
    const QStringList parts = key.split(u'/');
    for (int i = 0; i < parts.size(); ++i) {
        // For example, the key "T/X/Y" checks "T", "X", "Y" and "Y.TXT".
        const QString name = i + 1 < parts.size() ? parts[i] : parts[i] + QStringLiteral(".TXT");
        if (!OutsideName::Accept(parts[i], NameRefusedText) || !OutsideName::Accept(name, NameRefusedText))
            return paths;
    }
    if (withTypeCode && !OutsideName::Accept(typeCode + QStringLiteral(".TXT"), NameRefusedText))
        return paths;

    // For example, key "T/X" with type code "Q" gives Information/T/X.TXT, Information/T/X/Q.TXT
    // and Comments/T/X.TXT, with the folders Information/T and Comments/T.
    const QString translation = parts.first();
    const QString objectPath = parts.join(u'/');
    paths.Allowed = true;
    paths.InformationFolder = QStringLiteral("Information/") + translation;
    paths.CommentsFolder = QStringLiteral("Comments/") + translation;
    paths.ObjectInformationFile = QStringLiteral("Information/") + objectPath + QStringLiteral(".TXT");
    if (withTypeCode)
        paths.TypeCodeInformationFile = QStringLiteral("Information/") + objectPath + u'/' + typeCode + QStringLiteral(".TXT");
    paths.CommentFile = QStringLiteral("Comments/") + objectPath + QStringLiteral(".TXT");
    return paths;
}
