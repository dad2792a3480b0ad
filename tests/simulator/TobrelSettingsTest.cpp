/*
 * Checks TobrelSettings, which keeps the simulator's settings in Tobrel.ini in the folder it is
 * given. A Comms section is read as CommsSettings, and each local port text has its own General_
 * section, read and written as GeneralSettings. The GetDelimitedField and LeadingNumber helpers
 * are checked as well. Tests write the file by hand with CRLF lines and compare raw bytes, because
 * the file holds single-byte text with lists joined by byte 255.
 */
#include "TestSupport.h"

#include "simulator/DelimitedField.h"
#include "simulator/TobrelSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT here returns only from this helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(DelimitedFieldTest, FieldsBetweenSeparators)
{
    const char* const expected[] = {"a", "b", "", "c", ""};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(GetDelimitedField("a,b,,c", n, ","), QString::fromLatin1(expected[n])) << n;
    EXPECT_EQ(GetDelimitedField("host:1234", 1, ":"), "1234");
    // A separator may be longer than one character.
    EXPECT_EQ(GetDelimitedField("a<>b<>c", 2, "<>"), "c");
    EXPECT_EQ(GetDelimitedField("", 0, ","), "");
    EXPECT_EQ(GetDelimitedField("x", 0, ","), "x");
}

TEST(DelimitedFieldTest, LeadingNumberOfAField)
{
    // Only a leading run of digits counts, with an optional minus sign; no digits gives 0.
    EXPECT_EQ(LeadingNumber("12ab"), 12);
    EXPECT_EQ(LeadingNumber("ab"), 0);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("-3"), -3);
    EXPECT_EQ(LeadingNumber("30/Robofon"), 30);
}

struct TobrelSettingsTest : ::testing::Test {
    QTemporaryDir folder;
    // Built from the temporary folder, which member order creates first.
    TobrelSettings settings{folder.path()};
};

TEST_F(TobrelSettingsTest, TheFileLiesInTheProgramFolder)
{
    EXPECT_EQ(settings.FilePath(), folder.path() + "/Tobrel.ini");
}

TEST_F(TobrelSettingsTest, NoFileGivesTheDefaults)
{
    const CommsSettings comms = settings.ReadComms();
    // Without a file, TCP mode is off and serial defaults apply.
    EXPECT_FALSE(comms.TcpMode());
    EXPECT_EQ(comms.Port, "1");
    EXPECT_EQ(comms.Settings, "9600,o,8,1");
    EXPECT_EQ(comms.FlowControl, "1");
    EXPECT_TRUE(comms.LocalPort.isEmpty());
    EXPECT_TRUE(comms.XMLServer.isEmpty());

    const GeneralSettings general = settings.ReadGeneral(QString());
    // A missing section reads as a default GeneralSettings, whose wrap flag is 1 and protocol type
    // 0.
    EXPECT_EQ(general, GeneralSettings());
    EXPECT_EQ(general.Check_WrapWithSTXETX, 1);
    EXPECT_EQ(general.Option_ProtocolType, 0);
    EXPECT_EQ(settings.ReadLineCardPosition(QString(), "Combo_RackKort"), 0);
    // Reading never creates the file.
    EXPECT_FALSE(QFile::exists(settings.FilePath()));
}

TEST_F(TobrelSettingsTest, CommsAsWritten)
{
    WriteFile(settings.FilePath(), "[Comms]\r\nPortType=1\r\nLocalPort=9001, 9002\r\nPort=3\r\nSettings=19200,n,8,1\r\n"
                                   "FlowControl=0\r\nXMLServer=127.0.0.1:9100\r\n");
    const CommsSettings comms = settings.ReadComms();
    EXPECT_TRUE(comms.TcpMode());
    // LocalPort is kept as typed, comma and blank included, without being parsed.
    EXPECT_EQ(comms.LocalPort, "9001, 9002");
    EXPECT_EQ(comms.Port, "3");
    EXPECT_EQ(comms.Settings, "19200,n,8,1");
    EXPECT_EQ(comms.FlowControl, "0");
    EXPECT_EQ(comms.XMLServer, "127.0.0.1:9100");
}

TEST_F(TobrelSettingsTest, GeneralSettingsRoundTripInTheirOwnSection)
{
    GeneralSettings general;
    general.Check_Delay = 1;
    general.Check_ShowLast = 1;
    general.Check_DebugInHex = 2;
    general.Check_DestroyPackets = 1;
    general.Check_CutPackets = 1;
    general.Check_WrapWithSTXETX = 0;
    general.Check_Split = 1;
    general.Check_SendDoublePackets = 1;
    general.Check_Speech = 1;
    general.Check_CLID = 1;
    general.Option_ProtocolType = 4;
    general.Combo_Type = "M/CLID";
    general.Text_AlarmCode = "1234";
    general.Text_Expanded = QString::fromUtf8("Åsa");
    general.Combo_AlarmCode = {"1", "22", "333"};
    general.Combo_Expanded = {"Larm"};
    general.Text_Text = "+4670";
    general.Text_XML = {"user", "secret", "type", "id", "more info"};
    settings.WriteGeneral("9001", general);
    // The section name keeps the port text's leading blank, so " 9002" is a section of its own.
    settings.WriteGeneral(" 9002", GeneralSettings());

    EXPECT_EQ(settings.ReadGeneral("9001"), general);
    EXPECT_EQ(settings.ReadGeneral(" 9002"), GeneralSettings());
    // A copy of another port reads only its own section.
    EXPECT_EQ(settings.ReadGeneral("9003"), GeneralSettings());

    const QByteArray file = ReadFile(settings.FilePath());
    EXPECT_TRUE(file.contains("[General_9001]\r\nCheck_Delay=1\r\nCheck_ShowLast=1\r\nCheck_DebugInHex=2\r\n"));
    // Three entries, each followed by byte 255; single-byte text on disk.
    EXPECT_TRUE(file.contains("Combo_AlarmCode=1\xFF" "22\xFF" "333\xFF\r\n"));
    EXPECT_TRUE(file.contains("Combo_Expanded=Larm\xFF\r\n"));
    // Å is written as the single byte C5.
    EXPECT_TRUE(file.contains("Text_Expanded=\xC5sa\r\n"));
    EXPECT_TRUE(file.contains("[General_ 9002]"));
    // WriteGeneral writes only its own section and creates no Comms section.
    EXPECT_FALSE(file.contains("[Comms]"));
}

TEST_F(TobrelSettingsTest, WritesKeepOtherLinesAndSectionsAndEmptyValuesStayKeys)
{
    WriteFile(settings.FilePath(), "; simulator\r\n[Comms]\r\nPortType=1\r\nLocalPort=9001\r\n");
    settings.WriteGeneral("9001", GeneralSettings());
    const QByteArray file = ReadFile(settings.FilePath());
    // The comment line and the Comms section at the start stay byte for byte; default values are
    // written as keys with empty values.
    EXPECT_TRUE(file.startsWith("; simulator\r\n[Comms]\r\nPortType=1\r\nLocalPort=9001\r\n"));
    EXPECT_TRUE(file.contains("Text_AlarmCode=\r\n"));
    EXPECT_TRUE(file.contains("Combo_AlarmCode=\r\n"));
}

TEST_F(TobrelSettingsTest, StoredValuesAreReadAsWritten)
{
    WriteFile(settings.FilePath(), "[General_]\r\nCheck_Delay=7\r\nCheck_Split=\r\nCheck_Speech=1.4\r\n"
                                   "Option_ProtocolType=9\r\nCombo_AlarmCode=a\xFF\xFF" "b\xFF\r\n"
                                   "Combo_RackKort=12\r\n");
    const GeneralSettings general = settings.ReadGeneral(QString());
    EXPECT_EQ(general.Check_Delay, 0);  // not a value of the control
    EXPECT_EQ(general.Check_Split, 0);  // empty is 0
    // A stored 1.4 reads as 1, and protocol type 9 reads as 0.
    EXPECT_EQ(general.Check_Speech, 1);
    EXPECT_EQ(general.Option_ProtocolType, 0);
    // An empty entry ends the list.
    EXPECT_EQ(general.Combo_AlarmCode, QStringList{"a"});
    // Line card positions are plain numbers under their own keys in the same General section.
    EXPECT_EQ(settings.ReadLineCardPosition(QString(), "Combo_RackKort"), 12);
    settings.WriteLineCardPosition(QString(), "Combo_Kort", 3);
    EXPECT_EQ(settings.ReadLineCardPosition(QString(), "Combo_Kort"), 3);
}

TEST_F(TobrelSettingsTest, LongValuesAreReadCutTo2047Characters)
{
    const QString longText(3000, u'x');
    settings.WriteIniString("General_", "Text_Text", longText);
    // A 3000-character value reads back cut to MaxValueLength.
    EXPECT_EQ(settings.GetIniString("General_", "Text_Text", QString()).size(), TobrelSettings::MaxValueLength);
    // A long list loses its last entries, the last one shortened.
    QStringList entries;
    for (int i = 0; i < 300; ++i)
        entries << QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0'));
    // Each entry takes 10 characters, nine digits and byte 255: 2047 / 10 gives 204 whole entries
    // plus 7 characters of the 205th.
    settings.WriteIniString("General_", "Combo_AlarmCode", TobrelSettings::EncodeList(entries));
    const QStringList back = settings.ReadGeneral(QString()).Combo_AlarmCode;
    EXPECT_EQ(back.size(), 205);
    EXPECT_EQ(back.at(203), entries.at(203));
    EXPECT_EQ(back.last(), entries.at(204).left(7));
}

TEST(TobrelSettingsListTest, EncodeAndDecode)
{
    // Each entry is followed by U+00FF, so an empty list encodes as empty text.
    EXPECT_EQ(TobrelSettings::EncodeList({}), "");
    EXPECT_EQ(TobrelSettings::EncodeList({"a"}), QString("a") + QChar(0xFF));
    EXPECT_EQ(TobrelSettings::DecodeList(TobrelSettings::EncodeList({"x", "y z", "1"})), (QStringList{"x", "y z", "1"}));
    EXPECT_TRUE(TobrelSettings::DecodeList("").isEmpty());
    // The last entry need not end in byte 255.
    EXPECT_EQ(TobrelSettings::DecodeList(QString("a") + QChar(0xFF) + "b"), (QStringList{"a", "b"}));
}

TEST(TobrelSettingsListTest, StartTypeTextIsTheLeadingNumber)
{
    // The decimal leading number of a type entry, as text; an entry without one gives "0".
    EXPECT_EQ(TobrelSettings::StartTypeText("30/Robofon"), "30");
    EXPECT_EQ(TobrelSettings::StartTypeText("M/CLID"), "0");
    EXPECT_EQ(TobrelSettings::StartTypeText(""), "0");
}

}  // namespace
