#include "link/server/UserFile.h"

#include "core/settings/StationState.h"
#include "core/settings/PasswordHash.h"
#include "platform/Profile.h"
#include "platform/ValueConversion.h"

#include <QStringList>

namespace UserFile {

namespace {

const QString Section = QStringLiteral("Users");
enum Field { NameField, SignatureField, PasswordField, LevelField, FieldCount };

// The user's fields, padded to FieldCount; empty for a user the file does not hold.
QStringList Fields(const QString& loginName)
{
    const QString stored = Profile::GetString(Section, loginName, QString(), Path());
    if (stored.isEmpty())
        return {};
    QStringList fields = stored.split(u',');
    while (fields.size() < FieldCount)
        fields.append(QString());
    return fields;
}

// A name with "=" or a line end could reach another key of the file.
bool IsUsableName(const QString& loginName)
{
    return !loginName.trimmed().isEmpty() && !loginName.contains(u'=') && !loginName.contains(u'\r')
           && !loginName.contains(u'\n');
}

bool PasswordMatches(const QString& stored, const QString& password)
{
    if (PasswordHash::IsHash(stored))
        return PasswordHash::Matches(stored, password);
    return PasswordHash::EqualInConstantTime(stored.toUtf8(), password.toUtf8());
}

}  // namespace

QString Path()
{
    return State().DataFolder + QStringLiteral("Settings/Users.INI");
}

std::optional<SlotLogin> Login(const QString& loginName, const QString& password)
{
    if (!IsUsableName(loginName))
        return std::nullopt;
    QStringList fields = Fields(loginName);
    if (fields.isEmpty())
        return std::nullopt;
    const QString stored = fields[PasswordField];
    if (stored.isEmpty() || !PasswordMatches(stored, password))
        return std::nullopt;
    if (!PasswordHash::IsHash(stored)) {
        fields[PasswordField] = PasswordHash::Make(password);
        Profile::WriteString(Section, loginName, fields.join(u','), Path());
    }
    SlotLogin login;
    login.LoggedIn = true;
    login.LoginName = loginName;
    login.UserName = fields[NameField];
    login.Signature = fields[SignatureField];
    login.Level = qMax(0, CLng(Val(fields[LevelField])));
    return login;
}

bool SetPassword(const QString& loginName, const QString& password)
{
    if (password.isEmpty() || !IsUsableName(loginName))
        return false;
    QStringList fields = Fields(loginName);
    if (fields.isEmpty())
        fields = {loginName, QString(), QString(), QStringLiteral("0")};
    fields[PasswordField] = PasswordHash::Make(password);
    return Profile::WriteString(Section, loginName, fields.join(u','), Path());
}

}  // namespace UserFile
