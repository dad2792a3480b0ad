/*
 * Checks a setting's value against the rule read from its template and words that rule for the
 * user. Of reads the kind once: Number when Type's kind word is NUMBER, else Choice when Select's
 * kind is COMBO, else Any. It also reads the bounds or choices. Takes and Described then switch on
 * that kind and only read the stored bounds and choices.
 */
#include "editors/SettingValueType.h"

#include "editors/SettingTemplate.h"

#include "core/settings/SettingValue.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"

namespace {

constexpr qint32 WholeNumberText = 5453;
constexpr qint32 FromText = 5454;
constexpr qint32 ToText = 5455;
constexpr qint32 AtLeastText = 5456;
constexpr qint32 AtMostText = 5457;
constexpr qint32 OneOfText = 5458;

// A key present with an empty value is held as two double quotes; the station reads it as empty.
const QString EmptyValue = QStringLiteral("\"\"");

// Turns the two-quote form into an empty string, so a key held as empty compares equal to a truly
// empty value. Any other text, quotes included, is returned as it is.
QString Unquoted(const QString& value)
{
    return value == EmptyValue ? QString() : value;
}

}  // namespace

SettingValueType SettingValueType::Of(const QString& type, const QString& select)
{
    SettingValueType result;
    const QString kind = SettingTemplate::SelectKind(type);
    if (kind == u"NUMBER") {
        result.m_kind = Kind::Number;
        // For "NUMBER=0,65535" this is "0,65535". Field 0 is read as the lower bound and field 1
        // as the upper, each through the station's own whole-number reading.
        const QString bounds = GetField(type, 1, "=");
        result.m_min = SettingValue::WholeNumber(GetField(bounds, 0, ","));
        result.m_max = SettingValue::WholeNumber(GetField(bounds, 1, ","));
    } else if (SettingTemplate::SelectKind(select) == u"COMBO") {
        result.m_kind = Kind::Choice;
        const QString values = GetField(select, 1, "=");
        // Takes CSV fields in order until the first empty one, so the list ends at the first empty
        // field.
        for (int n = 0;; ++n) {
            const QString value = GetCsvField(values, n);
            if (value.isEmpty())
                break;
            result.m_choices.append(value);
        }
    }
    return result;
}

bool SettingValueType::Takes(const QString& value, const QString& templateDefault) const
{
    const QString text = Unquoted(value);
    // The template default is compared before any kind check, without case and with the two-quote
    // form taken as empty. A default outside the range or list is still accepted.
    if (text.compare(Unquoted(templateDefault), Qt::CaseInsensitive) == 0)
        return true;
    switch (m_kind) {
    case Kind::Number: {
        const std::optional<qint64> number = SettingValue::WholeNumber(text);
        // Text that does not read as a whole number is refused, and each bound is checked only if
        // the template gave it. Example: with bounds 0 and 65535, "70000" is refused and "80" is
        // taken.
        return number && (!m_min || *number >= *m_min) && (!m_max || *number <= *m_max);
    }
    case Kind::Choice:
        // The text is first read the way the station reads it, then looked up among the choices
        // without case.
        return m_choices.contains(SettingValue::AsRead(text), Qt::CaseInsensitive);
    case Kind::Any:
        break;
    }
    // Any kind takes any text.
    return true;
}

QString SettingValueType::Described() const
{
    switch (m_kind) {
    case Kind::Number: {
        QString text = GetText(WholeNumberText);
        // Example: bounds 0 and 65535 give the whole-number text, then "from" 0 "to" 65535. With
        // only one bound, the at-least or at-most wording is used instead.
        if (m_min && m_max)
            text += u' ' + GetText(FromText) + u' ' + QString::number(*m_min) + u' ' + GetText(ToText) + u' ' +
                    QString::number(*m_max);
        else if (m_min)
            text += u' ' + GetText(AtLeastText) + u' ' + QString::number(*m_min);
        else if (m_max)
            text += u' ' + GetText(AtMostText) + u' ' + QString::number(*m_max);
        return text;
    }
    case Kind::Choice:
        return GetText(OneOfText) + u' ' + m_choices.join(QStringLiteral(", "));
    case Kind::Any:
        break;
    }
    // Settings of kind Any get no description.
    return QString();
}
