#pragma once

#include <QString>

// The ".DataCode" file of a translation, which decodes its SIA and Contact ID events:
// sections "Event", "Environmental" and "Modifiers". Read at every lookup, so an edit
// applies to the next event.
class DataCodeFile {
public:
    explicit DataCodeFile(const QString& translationName);

    // The value of key in section, or the default when the file, section or key is
    // missing; at most 255 characters.
    QString Value(const QString& section, const QString& key, const QString& defaultValue) const;
    // The text of a two-letter SIA modifier code, the code itself when unknown; at most
    // 127 characters.
    QString ModifierText(const QString& code) const;

private:
    // Empty when the translation's name cannot be a file name: then nothing is read.
    QString m_path;
};

// An entry of section "Event" or "Environmental": fields separated by ";".
struct DataCodeEntry {
    // The type text.
    QString typeText;
    // SIA: the reset type code; Contact ID: the kind ("Z" zone, "U" user event). As written.
    QString second;
    // Without surrounding blanks.
    QString priority;

    static DataCodeEntry Parse(const QString& value);
};
