/*
 * Exercises ApplyXMLFieldRules, which reads one section of the port's settings file and sets the
 * alarm's fields from an XML document. A key present in the section sets its field from a rule
 * filled by the document. A field without a key has its own value filled the same way, and
 * ParseTimeStampFromXML chooses the alarm's time stamp. The fixture fixes the clock and writes the
 * rules file before each Apply.
 */
#include "TestSupport.h"

#include "intake/fieldrules/XMLFieldRules.h"

#include "core/events/cAlarm.h"
#include "intake/entry/EntryPort.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

// The clock's time in every test, so that a time of processing is predictable.
const QDateTime Now(QDate(2024, 6, 1), QTime(12, 0, 0));
// The time the decoder gave; it stays when the key is missing or empty.
const DateValue DecoderTime = DateValue::FromDateTime(QDateTime(QDate(2020, 1, 1), QTime(8, 0, 0)));
const QString Section = QStringLiteral("SOSAccessV4_BeforeTranslation");
const QString Document = QStringLiteral(
    "<Authentication>sos</Authentication><Reference>77</Reference><TransmitterCode>4711000</TransmitterCode>"
    "<EventCode>130</EventCode><EventText>Fire</EventText><Note>see map</Note>"
    "<TransmitterTime>2024-03-05 14:07:09</TransmitterTime>");

class XMLFieldRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock source is shared, so TearDown sets an empty function again for later tests.
        Clock::SetSource([] { return Now; });
        port.m_PortName = QStringLiteral("PortXml");
        alarm.m_TimeStamp = DecoderTime;
        alarm.m_ExtraText = QStringLiteral("decoder text");
        alarm.m_Customer = QStringLiteral("Cust A");
        alarm.m_AlarmCode = QStringLiteral("4711");
    }
    void TearDown() override { Clock::SetSource({}); }

    // Rewrites the whole rules file, so each call replaces the rules of the call before.
    void Rules(const QByteArray& lines) { folder.Write("Settings/PortXml.ini", "[" + Section.toLatin1() + "]\r\n" + lines); }
    void Apply(const QString& document = Document) { ApplyXMLFieldRules(&port, alarm, Section, document); }
    QString Time() const { return alarm.m_TimeStamp.ToDateTime().toString("yyyy-MM-dd HH:mm:ss"); }

    TempDataFolder folder;
    EntryPort port;
    cAlarm alarm;
};

TEST_F(XMLFieldRulesTest, TimeStampFromTheDocument)
{
    const struct {
        const char* name;
        QByteArray lines;
        QString document;
        const char* expected;
    } rows[] = {
        {"0: time of processing", "ParseTimeStampFromXML=0\r\n", Document, "2024-06-01 12:00:00"},
        {"1: the transmitter's time", "ParseTimeStampFromXML=1\r\n", Document, "2024-03-05 14:07:09"},
        {"1 without TransmitterTime: now", "ParseTimeStampFromXML=1\r\n", "<EventCode>1</EventCode>",
         "2024-06-01 12:00:00"},
        {"text that is no number: now", "ParseTimeStampFromXML=yes\r\n", Document, "2024-06-01 12:00:00"},
        {"unreadable time: its date", "ParseTimeStampFromXML=1\r\n",
         "<TransmitterTime>2024-03-05 later</TransmitterTime>", "2024-03-05 00:00:00"},
        {"without the key the decoder's time stays", "Prio=1\r\n", Document, "2020-01-01 08:00:00"},
        {"present but empty: the decoder's time stays", "ParseTimeStampFromXML=\r\n", Document, "2020-01-01 08:00:00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Apply overwrites the stamp, so each row starts again from the decoder's time.
        alarm.m_TimeStamp = DecoderTime;
        Rules(row.lines);
        Apply(row.document);
        EXPECT_EQ(Time(), row.expected);
    }
}

TEST_F(XMLFieldRulesTest, EveryKeySetsItsField)
{
    // Keys ignore case (prio), and an empty value empties its field. A range works on tag text as
    // in a single rule: 4711000 cut at 0-3 gives 4711.
    Rules("prio=p[EventCode]\r\nTypeCode=t\r\nIdCode=[TransmitterCode:0-3]\r\nAlarmCode=a\r\nAlarmCodeToStore=s\r\n"
          "ExtraText=[EventText] [Reference]\r\nTranslatedPrio=tp\r\nTranslatedTypeCode=tt\r\nTranslatedIDCode=ti\r\n"
          "SIAStatus=ss\r\nSIAAddress=sa\r\nSIAModifier=sm\r\nOriginator=[Authentication]\r\nUser=u\r\n"
          "Customer=\r\nLineCardNumber=1:2\r\n");
    Apply();
    const QStringList fields = {alarm.m_Prio, alarm.m_TypeCode, alarm.m_IdCode, alarm.m_AlarmCode,
                                alarm.m_AlarmCodeToStore, alarm.m_ExtraText, alarm.m_TranslatedPrio,
                                alarm.m_TranslatedTypeCode, alarm.m_TranslatedIDCode, alarm.m_SIAStatus,
                                alarm.m_SIAAddress, alarm.m_SIAModifier, alarm.m_Originator, alarm.m_User,
                                alarm.m_Customer, alarm.m_LineCardNumber};
    EXPECT_EQ(fields, (QStringList{"p130", "t", "4711", "a", "s", "Fire 77", "tp", "tt", "ti", "ss", "sa", "sm", "sos",
                                   "u", "", "1:2"}));
    // There is no ParseTimeStampFromXML key here, so the decoder's time stands.
    EXPECT_EQ(Time(), "2020-01-01 08:00:00");
}

TEST_F(XMLFieldRulesTest, MissingKeysExpandTheFieldsOwnValue)
{
    Rules("Prio=5\r\n");
    // ExtraText has no key, so its own text is taken as the rule: [Note] becomes "see map", the
    // missing tag becomes nothing, and the trailing blank is left.
    alarm.m_ExtraText = QStringLiteral("Note: [Note] [Missing]");
    alarm.m_TranslatedIDCode = QString(3000, u'x');
    Apply();
    EXPECT_EQ(alarm.m_Prio, "5");
    EXPECT_EQ(alarm.m_ExtraText, "Note: see map ");
    EXPECT_EQ(alarm.m_Customer, "Cust A");
    EXPECT_EQ(alarm.m_AlarmCode, "4711");
    EXPECT_EQ(alarm.m_User, "   ");
    // Longer than any settings value, and still whole.
    EXPECT_EQ(alarm.m_TranslatedIDCode, QString(3000, u'x'));
}

TEST_F(XMLFieldRulesTest, PlaceholdersReadTheDocumentNeverTheFields)
{
    // Though a key sets AlarmCode, [AlarmCode] and [Prio] name no tag of the document, so
    // ExtraText becomes only the bar.
    Rules("AlarmCode=[TransmitterCode]\r\nExtraText=[AlarmCode]|[Prio]\r\n");
    Apply();
    EXPECT_EQ(alarm.m_AlarmCode, "4711000");
    EXPECT_EQ(alarm.m_ExtraText, "|");
}

TEST_F(XMLFieldRulesTest, MissingSectionOrFileOrPort)
{
    // With no rules file, the field is still filled from the document and the time stays. A file
    // holding only another section does the same. With no port, nothing changes.
    alarm.m_ExtraText = QStringLiteral("[EventText]");
    Apply();
    EXPECT_EQ(alarm.m_ExtraText, "Fire");
    EXPECT_EQ(Time(), "2020-01-01 08:00:00");

    Rules("ExtraText=other section\r\n");
    alarm.m_ExtraText = QStringLiteral("[EventText]");
    ApplyXMLFieldRules(&port, alarm, QStringLiteral("VirtualReceiver_AfterTranslation"), Document);
    EXPECT_EQ(alarm.m_ExtraText, "Fire");

    alarm.m_ExtraText = QStringLiteral("[EventText]");
    ApplyXMLFieldRules(nullptr, alarm, Section, Document);
    EXPECT_EQ(alarm.m_ExtraText, "[EventText]");
}

}  // namespace
