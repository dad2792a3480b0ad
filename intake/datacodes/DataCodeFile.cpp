/*
 * Reads a translation's data-code file through the profile reader at every lookup and cuts each
 * answer to the length of the old buffers. DataCodeEntry::Parse splits one entry into its three
 * fields. A DataCodeFile whose name was refused keeps an empty path and answers with the default
 * or the code, cut the same way, so callers need no separate check.
 */
#include "intake/datacodes/DataCodeFile.h"

#include "intake/translations/TranslationFileFormat.h"
#include "intake/translations/TranslationFiles.h"

#include "core/text/StringHelpers.h"
#include "platform/PathResolver.h"
#include "platform/Profile.h"

namespace {

// The buffers the files were always read with.
constexpr qsizetype LongestValue = 255;
constexpr qsizetype LongestModifierText = 127;

const QString Separator = QStringLiteral(";");

}  // namespace

DataCodeFile::DataCodeFile(const QString& translationName)
{
    // The loader has logged a refused name already; every event would only repeat it.
    if (PathResolver::IsSafeName(translationName))
        m_path = TranslationFiles::DataCodeFile(translationName);
}

QString DataCodeFile::Value(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (m_path.isEmpty())
        return defaultValue.left(LongestValue);
    return Profile::GetString(section, key, defaultValue, m_path).left(LongestValue);
}

QString DataCodeFile::ModifierText(const QString& code) const
{
    if (m_path.isEmpty())
        return code.left(LongestModifierText);
    return Profile::GetString(QStringLiteral("Modifiers"), code, code, m_path).left(LongestModifierText);
}

DataCodeEntry DataCodeEntry::Parse(const QString& value)
{
    // Only the priority field is trimmed here; the type text and the second field keep their
    // blanks, and SiaDecoder strips the second field's leading blanks itself.
    return DataCodeEntry{GetField(value, 0, Separator), GetField(value, 1, Separator),
                         TranslationFileFormat::TrimBlanks(GetField(value, 2, Separator))};
}
