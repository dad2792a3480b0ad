#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The text of an INI file, looked up and changed without touching any other line.
// Section and key names are trimmed and compared without regard to case; only the first
// section of a name and its first line of a key count.
namespace ProfileText {

// The value (blanks and one pair of enclosing quotes removed); nothing when the section or
// key is missing.
std::optional<QString> Lookup(QStringView text, QStringView section, QStringView key);

// What a lookup gives back for a value written as it stands: ASCII blanks around it and one
// pair of enclosing quotes removed. Other blanks (a no-break space) belong to the value.
QString ValueRead(QStringView written);

// The text after writing key=value into the section (new lines end in CR LF). A null key
// removes every section of that name, a null value the key's lines in the section.
QString Edit(QStringView text, const QString& section, const QString& key, const QString& value);

}  // namespace ProfileText
