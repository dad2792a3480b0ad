#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a setting's value must be, from its template: the key Type (NUMBER, or NUMBER=min,max
// with either bound left out) or, for a COMBO setting (flags among them), one of its
// predefined values. A value
// the station would read as something else (letters in a port number, a no-break space before
// it) is refused before it is written, by the station's own reading (SettingValue). Settings
// without either take any text.
class SettingValueType {
public:
    enum class Kind { Any, Number, Choice };

    // From the template's Type and Select values of one setting.
    static SettingValueType Of(const QString& type, const QString& select);

    Kind TypeKind() const { return m_kind; }
    // The template's default is always taken, so a setting can go back to it.
    bool Takes(const QString& value, const QString& templateDefault) const;
    // What the setting takes, in the station's language ("a whole number from 0 to 65535").
    QString Described() const;

private:
    Kind m_kind = Kind::Any;
    std::optional<qint64> m_min;
    std::optional<qint64> m_max;
    QStringList m_choices;
};
