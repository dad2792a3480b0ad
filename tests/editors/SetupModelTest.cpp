/*
 * Drives SetupModel over a temporary data folder that holds a main settings file, a users file,
 * their templates and a category list. The tests cover the tree built from templates and file,
 * filtering by level, category and change, saving, defaults, list entries, failed writes, password
 * hashing and owner-only writes of secrets. Every fixture opens the folder and chooses the main
 * file first, so each test starts from that file's tree. Nodes are found by keys: "K_" plus a path
 * for a folder, and "K|section|key|number" for a parameter, numbered in tree order.
 */
#include "editors/SetupModel.h"
#include "core/settings/PasswordHash.h"
#include "TestSupport.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Holds a comment line, an empty value and a list section, so the tests can check that a save
// leaves every other byte as it was, CRLF endings included.
const QByteArray MainFile = "; station settings\r\n[General]\r\nLanguage=044\r\nAlarmPopup=0\r\nEmpty=\r\n"
                            "[Guards]\r\nA=1\r\nB=2\r\n";

// A data folder with the main settings file, a users file and their templates.
class SetupModelTest : public ::testing::Test {
protected:
    // The [Template] section names no parameter and stays out of the tree. TopLevel has no Path,
    // so it sits at the top. SoundFile and TopLevel are missing from the file, and of the two only
    // SoundFile has a non-empty default.
    void SetUp() override
    {
        m_data.Write("Settings/Quelvar.INI", MainFile);
        m_data.Write("Settings/Templates/Quelvar_General_044.tpl",
                     "[Template]\r\nPath=Ignored\r\n"
                     "[AlarmPopup]\r\nPath=Alarms/Windows\r\nLevel=0\r\nCategory=1\r\nSelect=COMBO=0,1\r\nDefault=1\r\n"
                     "[Empty]\r\nPath=Alarms/\r\nLevel=1\r\nDefault=x\r\n"
                     "[SoundFile]\r\nPath=Sound\r\nLevel=2\r\nCategory=2\r\nDefault=beep.wav\r\n"
                     "[TopLevel]\r\nLevel=2\r\n");
        // SECTION= makes Guards a list whose entries are the section's keys; the text after it is
        // the prompt offered when an entry is added.
        m_data.Write("Settings/Templates/Quelvar_Guards_044.tpl",
                     "[Guards]\r\nPath=Alarms/Guards\r\nSelect=SECTION=Name=Value\r\n");
        m_data.Write("Settings/Templates/SettingCategories_044.ini", "[SettingCategories]\r\n1=Alarms\r\n2=Sound\r\n");
        // The third field of a user entry is the password, stored here as an existing hash that a
        // save must keep as it is.
        m_data.Write("Settings/Users.INI", "[Users]\r\nanna=Anna,ANN,pbkdf2-sha256$1$c2FsdA==$aGFzaA==,2\r\n");
        m_data.Write("Settings/Templates/Users_Users_044.tpl",
                     "[Users]\r\nPath=Users\r\nSelect=SECTION=Login=Name,Signature,Password,Level\r\n");
        // ChooseIniFile builds the tree of the named file from the folder that Open read.
        m_model.Open(m_data.Path());
        m_model.ChooseIniFile("Quelvar");
    }

    // Looks in the filtered tree, not the full one, so a node the filter hides is not found.
    const ParameterNode* Shown(const QString& key) const { return m_model.TreeView_Parameters().Find(key); }
    // Reads the file as Latin-1 so it compares with MainFile byte for byte.
    QString MainText() const { return QString::fromLatin1(m_data.Read("Settings/Quelvar.INI")); }

    TempDataFolder m_data;
    SetupModel m_model;
};

TEST_F(SetupModelTest, TreeFromTemplatesAndFile)
{
    // Files are listed by name without extension; the language comes from the main file's Language
    // key, and the categories come from the category file of that language.
    EXPECT_EQ(m_model.IniFiles(), (QStringList{"Quelvar", "Users"}));
    EXPECT_EQ(m_model.Language(), "044");
    EXPECT_EQ(m_model.Categories(), (QList<std::pair<qint16, QString>>{{1, "Alarms"}, {2, "Sound"}}));

    const ParameterTree& tree = m_model.TreeView_IniFile();
    // Parameters follow their folders in template order, then comes the list section with its
    // entries; the trailing number counts parameters across both sections, from 0 to 5.
    EXPECT_EQ(tree.Keys(), (QStringList{"K_Alarms|", "K_Alarms/Windows|", "K|General|AlarmPopup|0",
                                        "K|General|Empty|1", "K_Sound|", "K|General|SoundFile|2",
                                        "K|General|TopLevel|3", "K_Alarms|Guards|Guards",
                                        "K_Alarms/Guards|Guards|Guards", "K|Guards|A|4", "K|Guards|B|5"}));
    EXPECT_EQ(tree.ParentOf("K|General|AlarmPopup|0"), "K_Alarms/Windows|");
    EXPECT_EQ(tree.ParentOf("K|General|TopLevel|3"), "");

    struct Expected {
        const char* key;
        const char* text;
        int image;
        const char* tag;
    };
    // The tag holds the level before the ";" and the category between the commas: AlarmPopup's
    // "0;,1," matches its Level=0 and Category=1. An empty value shows as two quotes, and a key
    // missing from the file shows nothing after "= ".
    for (const Expected& e : {Expected{"K_Alarms/Windows|", "Windows", 3, "0;,1,"},
                              Expected{"K_Alarms|", "Alarms", 3, "1;,,"},
                              Expected{"K|General|AlarmPopup|0", "AlarmPopup = 0", 2, "0;,1,"},
                              Expected{"K|General|Empty|1", "Empty = \"\"", 2, "1;,,"},
                              Expected{"K|General|SoundFile|2", "SoundFile = ", 4, "2;,2,"},
                              Expected{"K_Alarms/Guards|Guards|Guards", "Guards", 3, "0;,,"},
                              Expected{"K|Guards|A|4", "A = 1", 1, "0;,,"}}) {
        SCOPED_TRACE(e.key);
        const ParameterNode* node = tree.Find(e.key);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text, e.text);
        EXPECT_EQ(node->image, e.image);
        EXPECT_EQ(node->tag, e.tag);
        EXPECT_FALSE(node->bold);
    }
    // Number 1 is Empty, whose old value shows as two quotes; number 2 is SoundFile, which is
    // missing from the file.
    EXPECT_EQ(m_model.ParameterOldValue(1), "\"\"");
    EXPECT_TRUE(m_model.ParameterMissing(2));
    EXPECT_EQ(m_model.ParameterDefault(4), "1");
    EXPECT_FALSE(m_model.SaveEnabled());
}

TEST_F(SetupModelTest, FilterByLevelCategoryAndChange)
{
    // Level 0 is chosen first: deeper parameters hide, top-level nodes always stay.
    EXPECT_EQ(m_model.TreeView_Parameters().Keys(),
              (QStringList{"K_Alarms|", "K_Alarms/Windows|", "K|General|AlarmPopup|0", "K_Sound|",
                           "K|General|TopLevel|3", "K_Alarms|Guards|Guards", "K_Alarms/Guards|Guards|Guards",
                           "K|Guards|A|4", "K|Guards|B|5"}));

    // A folder with children stays; removed nodes come back behind the survivors.
    m_model.FilterParameterTree(2, 2, false);
    // Category 2 leaves SoundFile as the only parameter that is not top-level; AlarmPopup, Empty
    // and the list entries drop out.
    EXPECT_EQ(m_model.TreeView_Parameters().Keys(),
              (QStringList{"K_Sound|", "K_Alarms|", "K_Alarms/Windows|", "K|General|SoundFile|2",
                           "K|General|TopLevel|3", "K_Alarms|Guards|Guards", "K_Alarms/Guards|Guards|Guards"}));

    // Only changed values directly below a top-level folder remain.
    m_model.FilterParameterTree(2, 0, true);
    EXPECT_EQ(m_model.TreeView_Parameters().Keys(),
              (QStringList{"K_Alarms|", "K|General|Empty|1", "K_Sound|", "K|General|TopLevel|3",
                           "K_Alarms|Guards|Guards"}));
}

TEST_F(SetupModelTest, SavingChangesExactlyTheLine)
{
    // Level 2 shows every parameter, so each key used below is in the shown tree.
    m_model.FilterParameterTree(2, 0, false);
    m_model.SetNewParameterValueToNode("K|General|AlarmPopup|0", "1");
    // A value that is changed but not yet saved shows bold, with its own image.
    EXPECT_TRUE(Shown("K|General|AlarmPopup|0")->bold);
    EXPECT_EQ(Shown("K|General|AlarmPopup|0")->image, 1);
    EXPECT_TRUE(m_model.SaveEnabled());
    EXPECT_TRUE(m_model.SetOldValueEnabled());

    // A change of letter case only is no change.
    m_model.TypeValue("K|General|Empty|1", "\"\"", false);
    EXPECT_TRUE(m_model.Save().failed.isEmpty());
    // Only the AlarmPopup line differs; Empty, typed as the two quotes it already shows, is
    // written as it was.
    EXPECT_EQ(MainText(), QString::fromLatin1(MainFile).replace("AlarmPopup=0", "AlarmPopup=1"));
    // The file keeps the name it has on disk, and no copy with another letter case is made.
    EXPECT_FALSE(QFileInfo::exists(m_data.File("Settings/Quelvar.ini")));
    EXPECT_FALSE(m_model.SaveEnabled());
    EXPECT_FALSE(Shown("K|General|AlarmPopup|0")->bold);
    // After the save, the saved value becomes the old value that SetOldValue returns to.
    EXPECT_EQ(m_model.ParameterOldValue(0), "1");

    m_model.SetNewParameterValueToNode("K|General|AlarmPopup|0", "0");
    // SetOldValue goes back to the last saved "1", not to the "0" first read, so nothing is left
    // to set back.
    m_model.SetOldValue("K|General|AlarmPopup|0");
    EXPECT_EQ(m_model.ParameterValue(0), "1");
    EXPECT_FALSE(m_model.SetOldValueEnabled());
}

TEST_F(SetupModelTest, DefaultsRestored)
{
    m_model.FilterParameterTree(2, 0, false);
    m_model.DefaultAll();
    // Only shown values that differ from their default; a missing one keeps its value.
    EXPECT_EQ(m_model.ParameterValue(0), "1");
    EXPECT_EQ(m_model.ParameterValue(1), "x");
    EXPECT_EQ(m_model.ParameterValue(2), "");

    m_model.DefaultNonExist();
    // DefaultNonExist fills only the keys missing from the file, here SoundFile with beep.wav.
    EXPECT_EQ(m_model.ParameterValue(2), "beep.wav");
    // A missing key whose default is empty stays absent from the file.
    EXPECT_EQ(m_model.ParameterValue(3), "");
    EXPECT_TRUE(m_model.Save().failed.isEmpty());
    // The missing key is added at the end of its section, after Empty.
    EXPECT_EQ(MainText(), "; station settings\r\n[General]\r\nLanguage=044\r\nAlarmPopup=1\r\nEmpty=x\r\n"
                          "SoundFile=beep.wav\r\n[Guards]\r\nA=1\r\nB=2\r\n");

    m_model.SetNewParameterValueToNode("K|General|Empty|1", "y");
    // SetDefault resets only the node it names; once the default is in place, its button turns
    // off.
    m_model.SetDefault("K|General|Empty|1");
    EXPECT_EQ(m_model.ParameterValue(1), "x");
    EXPECT_FALSE(m_model.DefaultEnabled());
}

TEST_F(SetupModelTest, ListEntriesAddedAndRemoved)
{
    const QString folder = "K_Alarms/Guards|Guards|Guards";
    // Asked from the list folder, the proposal is the template's prompt; asked from an entry, it
    // copies that entry.
    const SetupModel::EntryQuestion fromFolder = m_model.AddEntryQuestion(folder);
    EXPECT_EQ(fromFolder.prompt, "Name=Value");
    EXPECT_EQ(fromFolder.titleText, 2423);
    EXPECT_EQ(fromFolder.proposal, "Name=Value");
    const SetupModel::EntryQuestion fromEntry = m_model.AddEntryQuestion("K|Guards|B|5");
    EXPECT_EQ(fromEntry.titleText, 2424);
    EXPECT_EQ(fromEntry.proposal, "B=2");

    // An entry without a name is refused. In "Guard=1=2" the value ends at the second "=", so both
    // the node and the file show Guard=1.
    EXPECT_FALSE(m_model.AddListEntry(folder, "=5"));
    ASSERT_TRUE(m_model.AddListEntry(folder, "Guard=1=2"));
    const ParameterNode* added = Shown("K|Guards|Guard|6");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text, "Guard = 1");
    EXPECT_TRUE(added->bold);
    // The new entry gets the next number, 6, and hangs under the list folder in both trees.
    EXPECT_EQ(m_model.TreeView_Parameters().ParentOf("K|Guards|Guard|6"), folder);
    EXPECT_EQ(m_model.TreeView_IniFile().ParentOf("K|Guards|Guard|6"), folder);
    // An entry added from another entry still goes under that entry's folder.
    ASSERT_TRUE(m_model.AddListEntry("K|Guards|A|4", "Gate=open"));
    EXPECT_EQ(m_model.TreeView_Parameters().ParentOf("K|Guards|Gate|7"), folder);

    // Removing reaches the file at once, without a save.
    EXPECT_TRUE(m_model.RemoveListEntry("K|Guards|A|4"));
    EXPECT_FALSE(m_model.TreeView_IniFile().Contains("K|Guards|A|4"));
    EXPECT_EQ(MainText(), QString::fromLatin1(MainFile).remove("A=1\r\n"));

    EXPECT_TRUE(m_model.Save().failed.isEmpty());
    // New entries follow the remaining ones in the order they were added.
    EXPECT_EQ(MainText(), QString::fromLatin1(MainFile).replace("A=1\r\nB=2\r\n", "B=2\r\nGuard=1\r\nGate=open\r\n"));
}

TEST_F(SetupModelTest, WriteFailureReported)
{
    const QString path = m_data.File("Settings/Quelvar.INI");
    // The file is readable only, so every write into it fails.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    m_model.SetNewParameterValueToNode("K|General|AlarmPopup|0", "1");
    m_model.AddListEntry("K_Alarms/Guards|Guards|Guards", "Guard=1");

    // The save names each key it could not write, in order, and leaves the file as it was.
    EXPECT_EQ(m_model.Save().failed, (QStringList{"AlarmPopup", "Guard"}));
    EXPECT_EQ(m_data.Read("Settings/Quelvar.INI"), MainFile);
    // Still changed, so the next save tries again.
    EXPECT_TRUE(m_model.SaveEnabled());
    EXPECT_TRUE(Shown("K|General|AlarmPopup|0")->bold);
    EXPECT_EQ(m_model.ParameterOldValue(0), "0");

    // Removing also fails on the locked file, and the entry stays in the tree.
    EXPECT_FALSE(m_model.RemoveListEntry("K|Guards|A|4"));
    EXPECT_TRUE(m_model.TreeView_Parameters().Contains("K|Guards|A|4"));
    EXPECT_EQ(m_data.Read("Settings/Quelvar.INI"), MainFile);
}

TEST_F(SetupModelTest, UserPasswordsMaskedAndHashed)
{
    // NeedsBuild is false for the file already chosen and true for one whose tree is not yet
    // built.
    EXPECT_FALSE(m_model.NeedsBuild("Quelvar"));
    EXPECT_TRUE(m_model.NeedsBuild("Users"));
    m_model.ChooseIniFile("Users");
    // The third field, the password, shows as three stars whatever it holds.
    EXPECT_EQ(Shown("K|Users|anna|0")->text, "anna = Anna,ANN,***,2");
    // A copied entry never proposes the password.
    EXPECT_EQ(m_model.AddEntryQuestion("K|Users|anna|0").proposal, "anna=Anna,ANN,,2");

    // The plain password is typed here; the save replaces it with a hash.
    ASSERT_TRUE(m_model.AddListEntry("K_Users|Users|Users", "bo=Bo,BO ,secret,1"));
    EXPECT_EQ(Shown("K|Users|bo|1")->text, "bo = Bo,BO ,***,1");
    EXPECT_TRUE(m_model.Save().failed.isEmpty());

    const QString stored = m_model.ParameterValue(1);
    // The hash is the third comma-separated field of the stored value.
    const QString hash = stored.section(u',', 2, 2);
    EXPECT_TRUE(PasswordHash::IsHash(hash));
    EXPECT_TRUE(PasswordHash::Matches(hash, "secret"));
    EXPECT_FALSE(PasswordHash::Matches(hash, "Secret"));
    EXPECT_FALSE(m_data.Read("Settings/Users.INI").contains("secret"));
    EXPECT_TRUE(m_data.Read("Settings/Users.INI").contains("bo=Bo,BO ," + hash.toLatin1() + ",1\r\n"));
    // The existing hash is kept as it is.
    EXPECT_TRUE(m_data.Read("Settings/Users.INI").contains("anna=Anna,ANN,pbkdf2-sha256$1$c2FsdA==$aGFzaA==,2\r\n"));
    // After the save, neither the group nor others may read the users file.
    EXPECT_EQ(QFileInfo(m_data.File("Settings/Users.INI")).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

// Returns the permission bits of the file, or 07777 when stat fails, a value that none of the
// checks expects.
mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(07777);
}

// A secret never stands in a file that others may read: a settings file of mode 0644 is replaced
// by a new file that is its owner's alone before the first byte is in it, and while it is made the
// file in place is still the old one; a file system that does not keep the restriction gets no
// secret at all.
TEST_F(SetupModelTest, ASecretIsNeverInAFileOthersCanRead)
{
    // A port template with a password key, for a file given mode 0644.
    m_data.Write("Settings/Templates/Port_General_044.tpl", "[POP3Password]\r\nDefault=\r\n");
    const QByteArray before = "[General]\r\nPOP3Password=old\r\n";
    const QString path = m_data.Write("Settings/PortMail.ini", before);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    m_model.Open(m_data.Path());
    m_model.ChooseIniFile("PortMail");
    const QString key = "K|General|POP3Password|0";

    QStringList seen;
    // The hook gets the handle of the new file while it is being made. It records that file's mode
    // and size, then the mode of the file at the path and whether that file still holds the old
    // content.
    Profile::SetOwnerOnlyHookForTests([&](int handle) {
        struct stat made {};
        ::fstat(handle, &made);
        seen << QString::number(made.st_mode & 0777, 8) + " " + QString::number(made.st_size) + " / " +
                    QString::number(ModeOf(path), 8) + (m_data.Read("Settings/PortMail.ini") == before ? " old" : " new");
    });
    m_model.SetNewParameterValueToNode(key, "new-secret");
    EXPECT_TRUE(m_model.Save().failed.isEmpty());
    EXPECT_EQ(seen, QStringList{"600 0 / 644 old"}) << "the new file empty and its owner's, the old one in place";
    EXPECT_EQ(ModeOf(path), mode_t(0600));
    EXPECT_EQ(m_data.Read("Settings/PortMail.ini"), "[General]\r\nPOP3Password=new-secret\r\n");

    // The restriction does not hold: nothing is written and the save says so.
    Profile::SetOwnerOnlyHookForTests([](int handle) { ::fchmod(handle, 0644); });
    m_model.SetNewParameterValueToNode(key, "newer-secret");
    EXPECT_EQ(m_model.Save().failed, QStringList{"POP3Password"});
    Profile::SetOwnerOnlyHookForTests({});
    EXPECT_EQ(m_data.Read("Settings/PortMail.ini"), "[General]\r\nPOP3Password=new-secret\r\n");
    EXPECT_EQ(ModeOf(path), mode_t(0600));
    // Lists every file, hidden ones included, whose name holds PortMail, so any file left behind
    // by the failed write would appear.
    EXPECT_EQ(QDir(m_data.File("Settings")).entryList(QDir::Files | QDir::Hidden).filter("PortMail"),
              QStringList{"PortMail.ini"})
        << "no file of the failed write is left";
    EXPECT_TRUE(m_model.SaveEnabled()) << "the value stays changed, to be saved again";
}

TEST_F(SetupModelTest, PortFilesShareTheirTemplates)
{
    // PortA.ini and PORTB.INI both take the Port_ templates, and PORTB.INI keeps its upper-case
    // name.
    m_data.Write("Settings/Templates/Port_General_044.tpl", "[PortNumber]\r\nDefault=0\r\n");
    m_data.Write("Settings/PortA.ini", "[General]\r\nPortNumber=7\r\n");
    m_data.Write("Settings/PORTB.INI", "[General]\r\nPortNumber=8\r\n");
    m_model.Open(m_data.Path());
    m_model.ChooseIniFile("PortA");
    EXPECT_EQ(m_model.ParameterValue(0), "7");
    EXPECT_TRUE(m_model.NeedsBuild("PORTB"));
    m_model.ChooseIniFile("PORTB");
    EXPECT_EQ(m_model.IniFileTemplate(), "Port");
    EXPECT_EQ(m_model.ParameterValue(0), "8");
}

}  // namespace
