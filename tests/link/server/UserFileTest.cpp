/*
 * Tests user-file logins and password hashing against a users INI written into a temporary data
 * folder. Each entry is a comma-separated name, signature, password and level. Login checks a name
 * and password against one entry and rewrites a clear-text password as a hash on its first
 * success. SetPassword writes a hash into the password field. StoredValue reads an entry back raw
 * through Profile so the tests can see what was written, and the PasswordHash tests check the hash
 * format the user file relies on.
 */
#include "TestSupport.h"

#include "core/settings/PasswordHash.h"
#include "link/server/UserFile.h"
#include "platform/Profile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString StoredValue(const QString& user)
{
    // Reads the raw value under the Users section of the file at UserFile::Path, giving an empty
    // string when the key is absent, which is how the tests see that nothing was added.
    return Profile::GetString("Users", user, "", UserFile::Path());
}

TEST(UserFile, PasswordsMatchExactlyWhetherClearOrHashed)
{
    TempDataFolder folder;
    // The same password is stored in clear text for one user and as a hash for the other, so every
    // row below is tried against both forms.
    folder.Write("Settings/Users.INI", ("[Users]\r\nclear=Clear,CLR,secret,1\r\nhashed=Hashed,HSH,"
                                        + PasswordHash::Make("secret") + ",2\r\n").toLatin1());
    const struct {
        const char* password;
        bool accepted;
    } rows[] = {{"secret ", false}, {"SECRET", false}, {" secret", false}, {"", false}, {"secret", true}};
    for (const char* user : {"clear", "hashed"}) {
        for (const auto& row : rows) {
            // The refused rows first, so the clear-text entry is still clear while they are tried.
            EXPECT_EQ(UserFile::Login(user, row.password).has_value(), row.accepted) << user << " '" << row.password << "'";
        }
    }
}

TEST(UserFile, ClearTextPasswordIsReplacedByItsHashAtItsFirstLogin)
{
    TempDataFolder folder;
    const QString users =
        folder.Write("Settings/Users.INI", "[Users]\r\n; operators\r\nAlice=Alice A.,ALI,secret,1\r\nbob=Bob,BOB,pw,0\r\n");
    // Group and other readers are granted first, so the permission check below shows that the
    // rewrite at login takes their access away.
    ASSERT_TRUE(QFile::setPermissions(users, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther));
    // The entry key is Alice, yet a login as alice succeeds, so names are matched without regard
    // to case.
    const std::optional<SlotLogin> login = UserFile::Login("alice", "secret");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->UserName, "Alice A.");
    EXPECT_EQ(login->Signature, "ALI");
    EXPECT_EQ(login->Level, 1);

    // StoredValue finds the entry under alice too; after the login its third field holds a hash,
    // while the name, signature and level stay as they were.
    const QStringList fields = StoredValue("alice").split(',');
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0], "Alice A.");
    EXPECT_EQ(fields[1], "ALI");
    EXPECT_TRUE(PasswordHash::IsHash(fields[2]));
    EXPECT_EQ(fields[3], "1");
    // The clear text is gone from the whole file, while the comment line survives the rewrite.
    EXPECT_FALSE(folder.Read("Settings/Users.INI").contains("secret"));
    EXPECT_TRUE(folder.Read("Settings/Users.INI").contains("; operators"));
    EXPECT_EQ(StoredValue("bob"), "Bob,BOB,pw,0") << "other users stay as they are";
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_EQ(QFileInfo(UserFile::Path()).permissions() & others, QFileDevice::Permissions())
        << "a file of passwords is its owner's alone";

    // The second login is checked against the stored hash and still compares the case exactly.
    EXPECT_TRUE(UserFile::Login("alice", "secret"));
    EXPECT_FALSE(UserFile::Login("alice", "Secret"));
}

TEST(UserFile, LevelsAndRefusedEntries)
{
    TempDataFolder folder;
    // Levels come from the fourth field: -3 comes out as 0, 2abc as its leading 2 and an empty
    // field as 0.
    folder.Write("Settings/Users.INI", "[Users]\r\nneg=N,N,pw,-3\r\ndigit=D,D,pw,2abc\r\nnone=X,X,pw,\r\n"
                                       "empty=E,E,,1\r\n");
    EXPECT_EQ(UserFile::Login("neg", "pw")->Level, 0);
    EXPECT_EQ(UserFile::Login("DIGIT", "pw")->Level, 2) << "login names in any case";
    EXPECT_EQ(UserFile::Login("none", "pw")->Level, 0);
    EXPECT_FALSE(UserFile::Login("empty", "")) << "an empty password field refuses every password";
    EXPECT_FALSE(UserFile::Login("missing", "pw"));
    // A name holding = does not reach the neg entry.
    EXPECT_FALSE(UserFile::Login("neg=x", "pw"));
}

TEST(UserFile, SetPasswordKeepsTheOtherFieldsOrAddsAUser)
{
    TempDataFolder folder;
    folder.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,old,2\r\n");
    // alice keeps Alice,ALI and level 2 and only her password changes; carl does not exist and is
    // added with level 0.
    ASSERT_TRUE(UserFile::SetPassword("alice", "new secret"));
    ASSERT_TRUE(UserFile::SetPassword("carl", "pw"));
    // An empty password is refused and leaves no entry behind, as the check on dave shows.
    EXPECT_FALSE(UserFile::SetPassword("dave", ""));

    EXPECT_FALSE(UserFile::Login("alice", "old"));
    EXPECT_EQ(UserFile::Login("alice", "new secret")->Level, 2);
    EXPECT_EQ(StoredValue("alice").section(',', 0, 1), "Alice,ALI");
    EXPECT_EQ(UserFile::Login("carl", "pw")->Level, 0);
    EXPECT_EQ(StoredValue("dave"), "");
}

TEST(UserFile, NamesThatCouldReachAnotherKeyAreRefused)
{
    TempDataFolder folder;
    folder.Write("Settings/Users.INI", "[Users]\r\nalice=Alice,ALI,pw,2\r\n");
    const QByteArray before = folder.Read("Settings/Users.INI");
    // A line break could start a new key, and = could end the key early; a blank name is refused
    // as well. None of them may log in or write, and the file stays byte for byte the same.
    for (const QString name : {"eve\r\nalice", "eve\nalice", "alice=x", "  "}) {
        EXPECT_FALSE(UserFile::SetPassword(name, "pw")) << name.toStdString();
        EXPECT_FALSE(UserFile::Login(name, "pw")) << name.toStdString();
    }
    EXPECT_EQ(folder.Read("Settings/Users.INI"), before);
}

TEST(PasswordHash, MalformedHashesMatchNothing)
{
    // An explicit 16-byte salt and 1000 iterations give a hash starting qvpbkdf2$1000, which is 13
    // characters, so good.mid(13) is all that follows the count and the bad rows swap in another
    // count.
    const QString good = PasswordHash::Make("pw", QByteArray(16, 'x'), 1000);
    EXPECT_TRUE(PasswordHash::Matches(good, "pw"));
    EXPECT_NE(PasswordHash::Make("pw"), PasswordHash::Make("pw")) << "each hash has its own salt";
    EXPECT_FALSE(good.contains(',')) << "the user file separates fields with ','";
    // Each row breaks one part: no count, no salt and digest, a cut digest, a count of zero, a
    // count that is not a number, a count too large, an extra field, and the clear password
    // itself.
    const QString bad[] = {
        "qvpbkdf2$", "qvpbkdf2$1000$", good.left(good.size() - 1), "qvpbkdf2$0" + good.mid(13),
        "qvpbkdf2$abc" + good.mid(13), "qvpbkdf2$99999999999" + good.mid(13), good + "$x", "pw",
    };
    for (const QString& stored : bad)
        EXPECT_FALSE(PasswordHash::Matches(stored, "pw")) << stored.toStdString();
}

// What an unknown user name is checked against.
TEST(PasswordHash, StandInHasTheWorkFactorOfNewHashesAndMatchesNothing)
{
    // StandIn gives a valid hash with the same count field as one from Make, differs on each call
    // and matches no password tried, the empty one included.
    const QString standIn = PasswordHash::StandIn();
    EXPECT_TRUE(PasswordHash::IsHash(standIn));
    EXPECT_EQ(standIn.section(u'$', 1, 1), PasswordHash::Make("x").section(u'$', 1, 1));
    EXPECT_NE(PasswordHash::StandIn(), standIn);
    for (const char* password : {"", "x", "secret"})
        EXPECT_FALSE(PasswordHash::Matches(standIn, password)) << password;
}

}  // namespace
