/*
 * Reads, checks and writes the user entries of one INI section through Profile, each value a
 * comma-separated list of name, signature, password and level under the login name as key. Login
 * runs Find, then Check, then Accept in that order: Find rejects unusable names and users without
 * a password, Check compares the password and prepares a hash when the stored one is clear text,
 * and Accept writes that hash back before building the SlotLogin. SetPassword always stores a hash
 * and creates the entry when the login name has none.
 */
#include "link/server/UserFile.h"

#include "core/settings/StationState.h"
#include "core/settings/PasswordHash.h"
#include "platform/Profile.h"
#include "platform/ValueConversion.h"

#include <QStringList>

namespace UserFile {

namespace {

const QString Section = QStringLiteral("Users");
// Positions in the comma-separated value; FieldCount is the count Fields pads to, so "Ann,AB"
// becomes four fields with an empty password and level and every index below FieldCount is in
// range.
enum Field { NameField, SignatureField, PasswordField, LevelField, FieldCount };

// The user's fields, padded to FieldCount; empty for a user the file does not hold.
QStringList Fields(const QString& loginName)
{
    // A missing key and an empty value both come back empty, so both count as a user the file does
    // not hold.
    const QString stored = Profile::GetString(Section, loginName, QString(), Path());
    if (stored.isEmpty())
        return {};
    // Fields past FieldCount are kept, so SetPassword and Accept write them back unchanged when
    // they join the list.
    QStringList fields = stored.split(u',');
    while (fields.size() < FieldCount)
        fields.append(QString());
    return fields;
}

// A name with "=" or a line end could reach another key of the file.
bool IsUsableName(const QString& loginName)
{
    // A name of only spaces is refused as well, along with the characters that would break the
    // key=value line.
    return !loginName.trimmed().isEmpty() && !loginName.contains(u'=') && !loginName.contains(u'\r')
           && !loginName.contains(u'\n');
}

bool PasswordMatches(const QString& stored, const QString& password)
{
    // Hashed passwords go to PasswordHash::Matches; clear text is compared byte by byte in
    // constant time on its UTF-8 form.
    if (PasswordHash::IsHash(stored))
        return PasswordHash::Matches(stored, password);
    return PasswordHash::EqualInConstantTime(stored.toUtf8(), password.toUtf8());
}

}  // namespace

QString Path()
{
    return State().DataFolder + QStringLiteral("Settings/Users.INI");
}

QString StoredUser::Password() const
{
    return Fields.value(PasswordField);
}

std::optional<StoredUser> Find(const QString& loginName)
{
    if (!IsUsableName(loginName))
        return std::nullopt;
    StoredUser user{loginName, Fields(loginName)};
    // An empty password field refuses the user, so an entry without a password can never log in.
    if (user.Fields.isEmpty() || user.Password().isEmpty())
        return std::nullopt;
    return user;
}

PasswordCheck Check(const QString& storedPassword, const QString& password)
{
    PasswordCheck check;
    check.Matches = PasswordMatches(storedPassword, password);
    // A replacement is made only after a clear-text password matched, never for a wrong password
    // or one already hashed.
    if (check.Matches && !PasswordHash::IsHash(storedPassword))
        check.Replacement = PasswordHash::Make(password);
    return check;
}

SlotLogin Accept(const StoredUser& user, const PasswordCheck& check)
{
    if (!check.Replacement.isEmpty()) {
        // The file is read again and the hash written only if the password there is still the one
        // Find saw, so a password set in between is not overwritten by the hash of the old one.
        QStringList current = Fields(user.LoginName);
        if (!current.isEmpty() && current[PasswordField] == user.Password()) {
            current[PasswordField] = check.Replacement;
            Profile::WritePrivateString(Section, user.LoginName, current.join(u','), Path());
        }
    }
    SlotLogin login;
    login.LoggedIn = true;
    login.LoginName = user.LoginName;
    login.UserName = user.Fields[NameField];
    login.Signature = user.Fields[SignatureField];
    // The level field goes through Val and CLng and is clamped at 0, so "5" gives 5 and "-3" gives
    // 0.
    login.Level = qMax(0, CLng(Val(user.Fields[LevelField])));
    return login;
}

std::optional<SlotLogin> Login(const QString& loginName, const QString& password)
{
    const std::optional<StoredUser> user = Find(loginName);
    if (!user)
        return std::nullopt;
    const PasswordCheck check = Check(user->Password(), password);
    if (!check.Matches)
        return std::nullopt;
    return Accept(*user, check);
}

bool SetPassword(const QString& loginName, const QString& password)
{
    if (password.isEmpty() || !IsUsableName(loginName))
        return false;
    QStringList fields = Fields(loginName);
    // A new user gets its login name as name, an empty signature and level "0"; the password slot
    // is filled next.
    if (fields.isEmpty())
        fields = {loginName, QString(), QString(), QStringLiteral("0")};
    fields[PasswordField] = PasswordHash::Make(password);
    // The result of the write is what the caller gets, so a file that could not be written gives
    // false.
    return Profile::WritePrivateString(Section, loginName, fields.join(u','), Path());
}

}  // namespace UserFile
