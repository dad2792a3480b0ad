/*
 * Tests how per-entry translation state becomes text lines and files, and how those files are
 * saved. Times are written as 14 digits, and the zero date is "18991230000000". Each test clears
 * the shared translation data and fixes the clock. It then loads translations from
 * Settings/<name>.IDCode, changes the state of some entries, and calls SaveLastEvents or
 * AppendServiceOut. It compares the bytes in the Data folder with fixture files or literal lines.
 * SysLogEntries shows whether a failure was logged and whether work went on after it.
 */
#include "intake/translations/TranslationStateFiles.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "intake/translations/TranslationLoader.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/TranslationStateLines.h"
#include "platform/Clock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a DateValue from calendar fields so an expected time reads like the string it formats to.
// For example, At(2024, 12, 31, 23, 59, 58) gives "20241231235958".
DateValue At(int year, int month, int day, int hour, int minute, int second)
{
    return DateValue::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// An unopenable fixture yields an empty array, so a missing fixture shows up as a byte mismatch in
// the comparison.
QByteArray FixtureBytes(const QString& name)
{
    QFile file(Fixture("translations/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TranslationStateFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Translations loaded by one test would otherwise still be present in the next, since
        // SetUp and TearDown both clear them.
        ResetTranslationData();
        const QDateTime now(QDate(2024, 3, 5), QTime(12, 0, 0));
        // Every time read through Clock is 2024-03-05 12:00:00 in every run.
        Clock::SetSource([now] { return now; });
    }
    void TearDown() override { ResetTranslationData(); }

    // An empty originator selects the entry without one. In the Customers fixture, "123" and "123"
    // with "SENDER" are separate entries.
    std::shared_ptr<cIDCode> Entry(const cTranslate& translation, const QString& code,
                                   const QString& originator = QString()) const
    {
        return translation.m_IdCodes.At(translation.m_IdCodes.IndexOf(code, originator));
    }

    // Gives each test its own Settings and Data folders; File() turns a relative name into a full
    // path.
    TempDataFolder data;
};

TEST(TranslationStateLines, TimeFields)
{
    using namespace TranslationStateLines;
    // A default DateValue formats as the zero date, and parsing that string gives back a zero
    // value.
    EXPECT_EQ(FormatTime(DateValue()), "18991230000000");
    EXPECT_EQ(FormatTime(At(2024, 12, 31, 23, 59, 58)), "20241231235958");
    EXPECT_EQ(ParseTime("20241231235958"), At(2024, 12, 31, 23, 59, 58));
    EXPECT_TRUE(ParseTime("18991230000000").IsZero());
    // Too short, too long, separated, empty or non-numeric input all parse to zero rather than
    // failing.
    for (const char* bad : {"", "2024123123595", "202412312359580", "2024-12-31 23:5", "x"})
        EXPECT_TRUE(ParseTime(bad).IsZero()) << bad;
}

TEST(TranslationStateLines, LastEventsLineBothWays)
{
    using namespace TranslationStateLines;
    cIDCode idCode;
    idCode.m_IdCode = "123";
    idCode.m_LastIncomingEvent = At(2024, 3, 2, 10, 0, 0);
    idCode.m_AliveTestIntervalHasExceeded = true;
    idCode.m_ServiceMode = 2;
    idCode.m_ServicePeriodBegin = At(2024, 3, 10, 8, 0, 0);
    idCode.m_ServicePeriodEnd = At(2024, 3, 10, 17, 0, 0);
    // The fields are code, last incoming event, next alive-test expiry (unset, so the zero date),
    // exceeded flag, service mode, period begin and period end. The true flag is written as -1.
    const QString line = "123;20240302100000;18991230000000;-1;2;20240310080000;20240310170000";
    EXPECT_EQ(FormatLastEventsLine(idCode), line);
    // The ServiceOut line keeps only the code, the mode and the service period.
    EXPECT_EQ(FormatServiceOutLine(idCode), "123;2;20240310080000;20240310170000");

    const LastEventsLine parsed = ParseLastEventsLine(line);
    EXPECT_EQ(parsed.IdCode, "123");
    EXPECT_EQ(parsed.LastIncomingEvent, idCode.m_LastIncomingEvent);
    EXPECT_TRUE(parsed.NextAliveTestExpirationTime.IsZero());
    EXPECT_TRUE(parsed.AliveTestIntervalHasExceeded);
    EXPECT_EQ(parsed.ServiceMode, 2);
    EXPECT_EQ(parsed.ServicePeriodEnd, idCode.m_ServicePeriodEnd);
    // A seven-field line has no eighth field, so no originator is present.
    EXPECT_FALSE(parsed.Originator.has_value());

    idCode.m_Originator = "SENDER";
    EXPECT_EQ(FormatLastEventsLine(idCode), line + ";SENDER");
    EXPECT_EQ(ParseLastEventsLine(line + ";SENDER").Originator, QString("SENDER"));
    // A trailing ';' gives a present but empty originator, which differs from an absent one.
    EXPECT_EQ(ParseLastEventsLine(line + ";").Originator, QString(""));
}

TEST_F(TranslationStateFiles, SaveLastEventsWritesTheEntriesWithState)
{
    data.Write("Settings/Customers.IDCode", FixtureBytes("Customers.IDCode"));
    data.Write("Data/Customers.LastEvents", FixtureBytes("Customers.LastEvents"));
    data.Write("Settings/Other.IDCode", "1;One;0\r\n2;Two;5\r\n");
    const auto customers = LoadTranslation("Customers", true);
    const auto other = LoadTranslation("Other", true);
    // The refresh consumes the state files after the first load.
    QFile::remove(data.File("Data/Customers.LastEvents"));
    // In service without an alive test: written; an alive test that never heard from its
    // object: not written.
    Entry(*other, "1")->m_ServiceMode = 2;

    // Customers.LastEvents was removed before this call, so the save writes it anew. For Other,
    // only entry "1" should appear; entry "2" has an alive test of 5 but has never had an event.
    SaveLastEvents();
    EXPECT_EQ(data.Read("Data/Customers.LastEvents"), FixtureBytes("Customers.LastEvents.saved"));
    EXPECT_EQ(data.Read("Data/Other.LastEvents"),
              QByteArray("1;18991230000000;18991230000000;0;2;18991230000000;18991230000000\r\n"));
    // No log entries means every file was written.
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(TranslationStateFiles, SaveLastEventsLeavesAnExistingFile)
{
    data.Write("Settings/T.IDCode", "1;One;0\r\n");
    // The file already holds "kept" when SaveLastEvents runs, so an entry in service must not
    // replace it.
    Entry(*LoadTranslation("T", true), "1")->m_ServiceMode = 3;
    data.Write("Data/T.LastEvents", "kept\r\n");
    SaveLastEvents();
    EXPECT_EQ(data.Read("Data/T.LastEvents"), QByteArray("kept\r\n"));
}

TEST_F(TranslationStateFiles, SaveLastEventsGoesOnAfterAFileThatCannotBeWritten)
{
    // A name too long for the file system: the file cannot be created.
    const QString longName(300, u'L');
    auto idCode = std::make_shared<cIDCode>();
    idCode->m_IdCode = "1";
    idCode->m_ServiceMode = 3;
    // No IDCode file exists for this name, so the entry is appended directly to the loaded
    // translation.
    LoadTranslation(longName, true)->m_IdCodes.Append(idCode);
    data.Write("Settings/B.IDCode", "2;Two;0\r\n");
    Entry(*LoadTranslation("B", true), "2")->m_ServiceMode = 3;

    SaveLastEvents();
    EXPECT_EQ(data.Read("Data/B.LastEvents"),
              QByteArray("2;18991230000000;18991230000000;0;3;18991230000000;18991230000000\r\n"));
    // Exactly one log entry names the failed path. B's file is still written after the failure.
    EXPECT_EQ(SysLogEntries(),
              QStringList({"3;Invalid Text (5713) (" + data.File("Data/" + longName + ".LastEvents") + ")"}));
}

TEST_F(TranslationStateFiles, SaveLastEventsSkipsAnUnsafeName)
{
    // ".." as a name would put the file outside Data. The load and the save each refuse it and log
    // once, and neither candidate path gets created.
    auto translation = LoadTranslation("..", true);
    auto idCode = std::make_shared<cIDCode>();
    idCode->m_IdCode = "1";
    idCode->m_ServiceMode = 3;
    translation->m_IdCodes.Append(idCode);
    SaveLastEvents();
    EXPECT_FALSE(QFile::exists(data.File("Data/...LastEvents")));
    EXPECT_FALSE(QFile::exists(data.File("..LastEvents")));
    EXPECT_EQ(SysLogEntries().size(), 2) << "refused at the load and at the save";
}

TEST_F(TranslationStateFiles, AppendServiceOutAppendsOneLineEach)
{
    data.Write("Settings/Customers.IDCode", FixtureBytes("Customers.IDCode"));
    data.Write("Data/Customers.LastEvents", FixtureBytes("Customers.LastEvents"));
    const auto customers = LoadTranslation("Customers", true);

    // The two valid calls give the two lines in the fixture. A null translation or a null entry
    // appends nothing.
    AppendServiceOut(customers.get(), Entry(*customers, "123").get());
    AppendServiceOut(customers.get(), Entry(*customers, "123", "SENDER").get());
    AppendServiceOut(nullptr, Entry(*customers, "123").get());
    AppendServiceOut(customers.get(), nullptr);
    EXPECT_EQ(data.Read("Data/Customers.ServiceOut"), FixtureBytes("Customers.ServiceOut"));
}

TEST_F(TranslationStateFiles, AppendServiceOutIgnoresAMissingFolder)
{
    data.Write("Settings/T.IDCode", "1;One;0\r\n");
    const auto translation = LoadTranslation("T", true);
    // With Data gone, AppendServiceOut neither recreates the folder nor logs anything.
    QDir(data.File("Data")).removeRecursively();
    AppendServiceOut(translation.get(), translation->m_IdCodes.At(0).get());
    EXPECT_FALSE(QFile::exists(data.File("Data/T.ServiceOut")));
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

}  // namespace
