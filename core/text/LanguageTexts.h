#pragma once

#include <QString>
#include <QtGlobal>

// The texts of the loaded language, addressed by number. The language is key "Language" of
// [General] in the own main settings file; its file is ProgramFolder + "QX_Lang." + language.
// False when no language is set or its file does not exist.
bool LoadLanguageFile();
// A number the file lacks gives "Invalid Text (n)".
QString GetText(qint32 number);

// The language file of a language value, used as stored.
QString LanguageFilePath(const QString& language);
