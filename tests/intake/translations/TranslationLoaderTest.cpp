/*
 * Exercises LoadTranslation, which finds a translation's IDCode and TypeCode files by name, builds
 * or updates one cTranslate in TranslationData, and on a first load restores run-time state from a
 * LastEvents file. Each fixture writes files into a temporary data folder and freezes the clock,
 * so alive-test expiry times can be checked to the second. A reload rereads files only after
 * MarkForReload sets the marks a refresh would. The tests check that the loader clears the marks
 * it confirms and keeps existing entry objects, their run-time state, and whatever an unreadable
 * file left loaded.
 */
#include "intake/translations/TranslationLoader.h"

#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "intake/translations/TranslationState.h"
#include "intake/lookup/IDCodeScan.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

DateValue At(int year, int month, int day, int hour, int minute, int second)
{
    // The DateValue form the entries store, for exact comparisons.
    return DateValue::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

void SetNow(const QDateTime& now)
{
    // The lambda holds its own copy of now, so it stays valid after the caller returns.
    Clock::SetSource([now] { return now; });
}

QByteArray FixtureBytes(const QString& name)
{
    QFile file(Fixture("translations/" + name));
    // An unopenable fixture gives empty bytes, and InstallFixture then writes an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The refresh's part: everything marked until the files confirm it.
void MarkForReload()
{
    // The loader rereads a translation only while it carries this mark. Id codes that the files do
    // not confirm keep their mark for the refresh to remove.
    for (const auto& translation : TranslationData().Translations) {
        translation->m_IsToBeDeleted = true;
        for (const auto& idCode : translation->m_IdCodes)
            idCode->m_IsToBeDeleted = true;
    }
}

class TranslationLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with no translations at noon of the same day; the expected alive-test
        // times count from that noon.
        ResetTranslationData();
        SetNow(QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0)));
    }
    void TearDown() override { ResetTranslationData(); }

    void InstallFixture(const QString& name, const QString& folder = "Settings/") const
    {
        // Copies a named fixture into the data folder, under Settings unless another folder, such
        // as Data/ for LastEvents, is given.
        data.Write(folder + name, FixtureBytes(name));
    }

    std::shared_ptr<cIDCode> Entry(const cTranslate& translation, const QString& code,
                                   const QString& originator = QString()) const
    {
        // The lookup by code and originator that the tests use to find entries; it returns null
        // when absent.
        const qsizetype index = translation.m_IdCodes.IndexOf(code, originator);
        return index < 0 ? nullptr : translation.m_IdCodes.At(index);
    }

    TempDataFolder data;
};

TEST_F(TranslationLoader, FirstLoadReadsBothFiles)
{
    InstallFixture("Customers.IDCode");
    InstallFixture("Customers.TypeCode");
    // The second argument true marks a first load, the only kind that reads LastEvents, as
    // LastEventsOnlyAtFirstLoad shows.
    const auto translation = LoadTranslation("Customers", true);
    ASSERT_TRUE(translation);
    EXPECT_EQ(translation->m_FileName, "Customers");
    EXPECT_FALSE(translation->m_IsToBeDeleted);
    ASSERT_EQ(TranslationData().Translations.size(), 1);
    EXPECT_EQ(TranslationData().Translations.first(), translation);

    // The first layout line counts; group and zone stay 0.
    EXPECT_EQ(translation->m_IdCode_Format_StartPos, 2);
    EXPECT_EQ(translation->m_IdCode_Format_Length, 6);
    EXPECT_EQ(translation->m_Prio_Format_StartPos, 1);
    EXPECT_EQ(translation->m_Prio_Format_Length, 1);
    EXPECT_EQ(translation->m_TypeCode_Format_StartPos, 8);
    EXPECT_EQ(translation->m_TypeCode_Format_Length, 3);
    EXPECT_EQ(translation->m_Group_Format_StartPos, 0);
    EXPECT_EQ(translation->m_Group_Format_Length, 0);
    EXPECT_EQ(translation->m_Zone_Format_StartPos, 0);
    EXPECT_EQ(translation->m_Zone_Format_Length, 0);

    QStringList order;
    for (const auto& idCode : translation->m_IdCodes)
        order.append(idCode->m_IdCode + "/" + idCode->m_Originator);
    // Entries keep file order, and a second FORMAT line becomes an ordinary id code entry.
    EXPECT_EQ(order, QStringList({"ABC123/", "123/SENDER", "123/", "FORMAT=1,2,3/", "456/", "777/",
                                  "789/0701234567", QString::fromUtf8("ÅBY/")}));

    const auto bank = Entry(*translation, "ABC123");
    EXPECT_EQ(bank->m_ObjectName, "Bank");
    EXPECT_EQ(bank->m_AliveTestInterval, 60);
    EXPECT_EQ(bank->m_MapName, "Map1/10/20");
    EXPECT_EQ(bank->m_Customer, "Cust");
    EXPECT_TRUE(bank->m_MatchCLIDToAcceptMessage);
    EXPECT_FALSE(bank->m_MatchCLIDForAliveTest);
    // Without LastEvents the alive test starts at the load: noon plus the 60-minute interval gives
    // 13:00.
    EXPECT_EQ(bank->m_NextAliveTestExpirationTime, At(2024, 3, 5, 13, 0, 0));

    // The plain line of the same code is an object of its own and leaves the originator alone.
    const auto kiosk = Entry(*translation, "123", "SENDER");
    EXPECT_EQ(kiosk->m_ObjectName, "Kiosk");
    EXPECT_FALSE(kiosk->m_MatchCLIDToAcceptMessage);
    EXPECT_TRUE(kiosk->m_MatchCLIDForAliveTest);
    const auto kioskMain = Entry(*translation, "123");
    EXPECT_EQ(kioskMain->m_ObjectName, "Kiosk main line");
    EXPECT_EQ(kioskMain->m_KDM600ExportAlarmCode, "E123");
    EXPECT_EQ(kioskMain->m_KDM600ExportProtocol, "4A");
    EXPECT_EQ(kioskMain->m_ResetIdCode, "ABC123");

    const auto depot = Entry(*translation, "456");
    EXPECT_EQ(depot->m_ObjectName, " Depot ");
    EXPECT_EQ(depot->m_MapName, " Map3 ");
    EXPECT_EQ(depot->m_KDM600ExportAlarmCode, "X1");
    EXPECT_EQ(depot->m_Customer, "Haulage");
    EXPECT_FALSE(depot->m_MatchCLIDToAcceptMessage);
    EXPECT_TRUE(depot->m_MatchCLIDForAliveTest);
    EXPECT_EQ(depot->m_ResetIdCode, "res456");

    // Two lines of one code: one entry, the later line's fields win.
    const auto twice = Entry(*translation, "777");
    EXPECT_EQ(twice->m_ObjectName, "Second");
    EXPECT_EQ(twice->m_AliveTestInterval, 20);
    EXPECT_EQ(twice->m_MapName, "");

    EXPECT_EQ(Entry(*translation, "789", "0701234567")->m_AliveTestInterval, 0);

    QStringList types;
    for (const auto& type : translation->m_TypeCodes)
        types.append(type->m_TypeCode + "|" + QString::number(type->m_Prio) + "|" + type->m_Name + "|" +
                     type->m_ResetTypeCode);
    // Type codes form a plain list in file order: both BA lines and the lower-case ba stay
    // separate, unlike the two 777 id code lines.
    EXPECT_EQ(types, QStringList({"BA|3|Burglary|BR", "ba|2|burglary lower|", "FA|1|Fire|",
                                  "BA|5|Burglary again|BR", "X|0|No prio|"}));

    // The IDCode stamp is the file's modification time.
    const DateValue idCodeStamp = DateValue::FromDateTime(QFileInfo(data.File("Settings/Customers.IDCode")).lastModified());
    EXPECT_EQ(translation->m_FileTimeStampIDCode, idCodeStamp);
    EXPECT_FALSE(translation->m_FileTimeStampTypeCode.IsZero());
    // A clean load writes nothing to the system log.
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(TranslationLoader, FoundByNameWithoutRegardToCaseAndReadOncePerRefresh)
{
    // The lower-case file names are still found for Customers.
    data.Write("Settings/customers.idcode", "100;One\r\n");
    const auto first = LoadTranslation("Customers", false);
    ASSERT_EQ(first->m_IdCodes.Count(), 1);

    data.Write("Settings/customers.idcode", "100;One\r\n200;Two\r\n");
    const auto again = LoadTranslation("CUSTOMERS", false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->m_FileName, "Customers");
    // Not reread, because the translation carries no mark.
    EXPECT_EQ(again->m_IdCodes.Count(), 1) << "read again without a refresh mark";

    MarkForReload();
    LoadTranslation("customers", false);
    // After the mark the same object is updated in place and no second translation is added.
    EXPECT_EQ(first->m_IdCodes.Count(), 2);
    EXPECT_EQ(TranslationData().Translations.size(), 1);
}

TEST_F(TranslationLoader, NewTranslationWithoutFilesKeepsCreationLayout)
{
    const auto translation = LoadTranslation("Nothing", true);
    ASSERT_TRUE(translation);
    EXPECT_TRUE(translation->m_IdCodes.IsEmpty());
    EXPECT_TRUE(translation->m_TypeCodes.IsEmpty());
    EXPECT_TRUE(translation->m_FileTimeStampIDCode.IsZero());
    // Without files the layout keeps its creation values: start 1 for id code, type code and prio,
    // and 0 for group and zone.
    EXPECT_EQ(translation->m_IdCode_Format_StartPos, 1);
    EXPECT_EQ(translation->m_TypeCode_Format_StartPos, 1);
    EXPECT_EQ(translation->m_Prio_Format_StartPos, 1);
    EXPECT_EQ(translation->m_Group_Format_StartPos, 0);
    EXPECT_EQ(translation->m_Zone_Format_StartPos, 0);
    EXPECT_FALSE(translation->m_IsToBeDeleted);
    // Never read before: nothing was kept, so nothing to report.
    EXPECT_TRUE(SysLogEntries().isEmpty());
}

TEST_F(TranslationLoader, ReloadKeepsObjectsAndRunTimeState)
{
    // The layout 3,4 and both 100 entries, plain and with the CALLER originator, are set up here;
    // the loop below gives the two entries run-time state that a reload must keep.
    data.Write("Settings/T.IDCode", "FORMAT=3,4\r\n100;One;60\r\n100/CALLER;Caller one;60\r\n200;Two;0\r\n300;Gone;0\r\n");
    const auto translation = LoadTranslation("T", true);
    const auto plain = Entry(*translation, "100");
    const auto caller = Entry(*translation, "100", "CALLER");
    const auto two = Entry(*translation, "200");
    const auto gone = Entry(*translation, "300");
    for (const auto& entry : {plain, caller}) {
        entry->m_LastIncomingEvent = At(2024, 3, 5, 11, 0, 0);
        entry->m_NextAliveTestExpirationTime = At(2024, 3, 5, 12, 30, 0);
        entry->m_AliveTestIntervalHasExceeded = true;
        entry->m_ServiceMode = 2;
        entry->m_ServicePeriodBegin = At(2024, 3, 6, 8, 0, 0);
        entry->m_ServicePeriodEnd = At(2024, 3, 6, 17, 0, 0);
    }

    // Two hours later, so any alive test restarted by mistake would show a new time.
    SetNow(QDateTime(QDate(2024, 3, 5), QTime(14, 0, 0)));
    // No layout line any more, a new code, the plain line's name changed, 300 deleted.
    data.Write("Settings/T.IDCode", "100/caller;Caller one;60\r\n100;One renamed;60\r\n200;Two;0\r\n400;New;0\r\n");
    MarkForReload();
    EXPECT_EQ(LoadTranslation("T", false), translation);

    // With no layout line in the file, the previous layout 3,4 stays.
    EXPECT_EQ(translation->m_IdCode_Format_StartPos, 3);
    EXPECT_EQ(translation->m_IdCode_Format_Length, 4);
    EXPECT_EQ(Entry(*translation, "100"), plain);
    // The lower-case caller line is upper-cased and finds the same entry, even though the file's
    // lines swapped places.
    EXPECT_EQ(Entry(*translation, "100", "CALLER"), caller);
    EXPECT_EQ(Entry(*translation, "200"), two);
    EXPECT_EQ(plain->m_ObjectName, "One renamed");
    for (const auto& entry : {plain, caller}) {
        EXPECT_FALSE(entry->m_IsToBeDeleted);
        EXPECT_EQ(entry->m_LastIncomingEvent, At(2024, 3, 5, 11, 0, 0));
        EXPECT_EQ(entry->m_NextAliveTestExpirationTime, At(2024, 3, 5, 12, 30, 0));
        EXPECT_TRUE(entry->m_AliveTestIntervalHasExceeded);
        EXPECT_EQ(entry->m_ServiceMode, 2);
        EXPECT_EQ(entry->m_ServicePeriodEnd, At(2024, 3, 6, 17, 0, 0));
    }
    EXPECT_EQ(caller->m_Originator, "CALLER");
    // The deleted code keeps its mark for the refresh to remove; the new one is appended.
    EXPECT_TRUE(gone->m_IsToBeDeleted);
    // The marked 300 is still among the five entries, and 400 is appended at the end.
    ASSERT_EQ(translation->m_IdCodes.Count(), 5);
    EXPECT_EQ(translation->m_IdCodes.At(4)->m_IdCode, "400");
    EXPECT_FALSE(translation->m_IdCodes.At(4)->m_IsToBeDeleted);
}

TEST_F(TranslationLoader, ChangedIntervalMovesTheAliveTest)
{
    data.Write("Settings/T.IDCode", "A;a;60\r\nB;b;0\r\nC;c;60\r\nD;d;60\r\n");
    const auto translation = LoadTranslation("T", false);
    const auto a = Entry(*translation, "A");
    const auto b = Entry(*translation, "B");
    const auto c = Entry(*translation, "C");
    const auto d = Entry(*translation, "D");
    a->m_AliveTestIntervalHasExceeded = true;
    c->m_NextAliveTestExpirationTime = At(2024, 3, 5, 12, 10, 0);
    d->m_AliveTestIntervalHasExceeded = true;
    d->m_NextAliveTestExpirationTime = At(2024, 3, 5, 11, 0, 0);

    // One hour later, 13:00, the time from which changed intervals start.
    SetNow(QDateTime(QDate(2024, 3, 5), QTime(13, 0, 0)));
    data.Write("Settings/T.IDCode", "A;a;0\r\nB;b;60\r\nC;c;60\r\nD;d;30\r\n");
    MarkForReload();
    LoadTranslation("T", false);

    // An interval change from 60 to 0 switches the test off, clearing both the overdue flag and
    // the expiry.
    EXPECT_FALSE(a->m_AliveTestIntervalHasExceeded);
    EXPECT_TRUE(a->m_NextAliveTestExpirationTime.IsZero());
    // An interval change from 0 to 60 starts the test from now: 13:00 plus 60 minutes.
    EXPECT_EQ(b->m_NextAliveTestExpirationTime, At(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(c->m_NextAliveTestExpirationTime, At(2024, 3, 5, 12, 10, 0)) << "unchanged interval";
    // An overdue test stays overdue; only its interval changes.
    EXPECT_TRUE(d->m_AliveTestIntervalHasExceeded);
    EXPECT_EQ(d->m_NextAliveTestExpirationTime, At(2024, 3, 5, 11, 0, 0));
    // D keeps its overdue flag and its old expiry of 11:00; only the interval becomes 30.
    EXPECT_EQ(d->m_AliveTestInterval, 30);

    State().SpeedUpAliveTest = true;
    data.Write("Settings/T.IDCode", "A;a;90\r\n");
    MarkForReload();
    LoadTranslation("T", false);
    // With SpeedUpAliveTest the 90 counts seconds, so 13:00:00 plus 90 s gives 13:01:30.
    EXPECT_EQ(a->m_NextAliveTestExpirationTime, At(2024, 3, 5, 13, 1, 30));
}

TEST_F(TranslationLoader, UnreadableFilesOnReloadKeepWhatWasLoaded)
{
    data.Write("Settings/T.IDCode", "FORMAT=2,3\r\n100;One;60\r\n100/X;One X;0\r\n");
    data.Write("Settings/T.TypeCode", "BA;3;Burglary\r\n");
    const auto translation = LoadTranslation("T", true);
    const auto one = Entry(*translation, "100");
    one->m_ServiceMode = 3;
    const DateValue stamp = translation->m_FileTimeStampIDCode;

    // Once the TypeCode file is gone, the reload keeps the old type codes and logs the missing
    // path.
    QFile::remove(data.File("Settings/T.TypeCode"));
    MarkForReload();
    LoadTranslation("T", false);
    ASSERT_EQ(translation->m_TypeCodes.Count(), 1);
    EXPECT_EQ(translation->m_TypeCodes.At(0)->m_Name, "Burglary");
    EXPECT_EQ(SysLogEntries(), QStringList({"3;Invalid Text (5711) (" + data.File("Settings/T.TypeCode") + ")"}));

    // Once the IDCode file is gone too, the entries, with their marks cleared so a refresh keeps
    // them, the layout and the stamp all stay.
    QFile::remove(data.File("Settings/T.IDCode"));
    MarkForReload();
    EXPECT_EQ(LoadTranslation("T", false), translation);
    EXPECT_FALSE(translation->m_IsToBeDeleted);
    ASSERT_EQ(translation->m_IdCodes.Count(), 2);
    EXPECT_EQ(Entry(*translation, "100"), one);
    EXPECT_EQ(one->m_ServiceMode, 3);
    for (const auto& entry : translation->m_IdCodes)
        EXPECT_FALSE(entry->m_IsToBeDeleted) << "a refresh would remove it";
    EXPECT_EQ(translation->m_IdCode_Format_StartPos, 2);
    EXPECT_EQ(translation->m_TypeCodes.Count(), 1);
    EXPECT_EQ(translation->m_FileTimeStampIDCode, stamp);
    // One log line for each unreadable file, two in all.
    EXPECT_EQ(SysLogEntries().size(), 2);
    EXPECT_EQ(SysLogEntries().last(), "3;Invalid Text (5711) (" + data.File("Settings/T.IDCode") + ")");
}

TEST_F(TranslationLoader, FirstLoadRestoresLastEventsOntoTheRightEntries)
{
    InstallFixture("Customers.IDCode");
    InstallFixture("Customers.LastEvents", "Data/");
    const auto translation = LoadTranslation("Customers", true);

    const auto bank = Entry(*translation, "ABC123");
    // Times come from the LastEvents line; the stored expiry of 09:30 is kept, not recomputed from
    // the load.
    EXPECT_EQ(bank->m_LastIncomingEvent, At(2024, 3, 1, 8, 30, 0));
    EXPECT_EQ(bank->m_NextAliveTestExpirationTime, At(2024, 3, 1, 9, 30, 0));
    EXPECT_FALSE(bank->m_AliveTestIntervalHasExceeded);

    const auto plain = Entry(*translation, "123");
    EXPECT_EQ(plain->m_LastIncomingEvent, At(2024, 3, 2, 10, 0, 0));
    EXPECT_TRUE(plain->m_AliveTestIntervalHasExceeded);
    EXPECT_EQ(plain->m_ServiceMode, 2);
    EXPECT_EQ(plain->m_ServicePeriodBegin, At(2024, 3, 10, 8, 0, 0));
    EXPECT_EQ(plain->m_ServicePeriodEnd, At(2024, 3, 10, 17, 0, 0));

    const auto caller = Entry(*translation, "123", "SENDER");
    EXPECT_EQ(caller->m_LastIncomingEvent, At(2024, 3, 3, 11, 0, 0));
    EXPECT_EQ(caller->m_ServiceMode, 3);
    EXPECT_TRUE(caller->m_NextAliveTestExpirationTime.IsZero()) << "the zero date's digits";

    // Times that are not 14 digits read as not set; the alive test then starts at the load.
    const auto badTimes = Entry(*translation, "777");
    EXPECT_TRUE(badTimes->m_LastIncomingEvent.IsZero());
    EXPECT_EQ(badTimes->m_ServiceMode, 1);
    EXPECT_TRUE(badTimes->m_ServicePeriodEnd.IsZero());
    // 777 has no valid times, so its test starts at the load: noon plus its 20-minute interval
    // gives 12:20.
    EXPECT_EQ(badTimes->m_NextAliveTestExpirationTime, At(2024, 3, 5, 12, 20, 0));

    // A line of an older file names only the code: the only entry of that code takes it.
    EXPECT_EQ(Entry(*translation, "789", "0701234567")->m_LastIncomingEvent, At(2024, 3, 4, 12, 0, 0));
    // The line for 999, a code the translation lacks, is skipped.
    EXPECT_EQ(translation->m_IdCodes.IndexOfCode("999"), -1);
}

TEST_F(TranslationLoader, LastEventsOnlyAtFirstLoad)
{
    data.Write("Settings/T.IDCode", "100;One;60\r\n");
    data.Write("Data/T.LastEvents", "100;20240301083000;20240301093000;-1;3;18991230000000;18991230000000\r\n");
    const auto translation = LoadTranslation("T", false);
    const auto one = Entry(*translation, "100");
    EXPECT_TRUE(one->m_LastIncomingEvent.IsZero());
    EXPECT_EQ(one->m_ServiceMode, 0);
    // Not a first load, so LastEvents is ignored and the test starts at the load: noon plus 60
    // minutes gives 13:00.
    EXPECT_EQ(one->m_NextAliveTestExpirationTime, At(2024, 3, 5, 13, 0, 0));
}

TEST_F(TranslationLoader, ResetAliveTestTimersRestartsEveryAliveTest)
{
    data.Write("Settings/T.IDCode", "100;One;60\r\n200;Two;0\r\n");
    const QByteArray lastEvents = "100;20240301083000;20240301093000;-1;0;18991230000000;18991230000000\r\n"
                                  "200;20240301083000;20240301093000;-1;0;18991230000000;18991230000000\r\n";
    data.Write("Data/T.LastEvents", lastEvents);
    // With this setting, each entry that has an interval restarts its alive test at the load,
    // dropping the restored expiry and overdue flag.
    Config().ResetAliveTestTimers = true;
    const auto translation = LoadTranslation("T", true);
    const auto one = Entry(*translation, "100");
    EXPECT_EQ(one->m_NextAliveTestExpirationTime, At(2024, 3, 5, 13, 0, 0));
    EXPECT_FALSE(one->m_AliveTestIntervalHasExceeded);
    // Without an interval there is no alive test to restart.
    EXPECT_TRUE(Entry(*translation, "200")->m_AliveTestIntervalHasExceeded);

    ResetTranslationData();
    Config().ResetAliveTestTimers = false;
    const auto kept = Entry(*LoadTranslation("T", true), "100");
    // Without the setting, the restored expiry of 09:30 and the overdue flag both stand.
    EXPECT_EQ(kept->m_NextAliveTestExpirationTime, At(2024, 3, 1, 9, 30, 0));
    EXPECT_TRUE(kept->m_AliveTestIntervalHasExceeded);
}

TEST_F(TranslationLoader, FilesOfTheSharedAndTheDataFolder)
{
    // The shared folder's Settings file, found in spite of its case, is read instead of the data
    // folder's; LastEvents still come from the data folder.
    QTemporaryDir shared;
    State().SharedFolder = shared.path() + "/";
    QDir(shared.path()).mkpath("Settings");
    data.Write("Settings/T.IDCode", "WRONG;Data folder\r\n");
    QFile file(shared.path() + "/Settings/t.IDCODE");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("100;Shared\r\n");
    file.close();
    data.Write("Data/T.LastEvents", "100;20240301083000;18991230000000;0;1;18991230000000;18991230000000\r\n");

    const auto translation = LoadTranslation("T", true);
    ASSERT_EQ(translation->m_IdCodes.Count(), 1);
    EXPECT_EQ(translation->m_IdCodes.At(0)->m_ObjectName, "Shared");
    EXPECT_EQ(translation->m_IdCodes.At(0)->m_ServiceMode, 1);
}

// The name comes from a port's settings and becomes part of a path.
TEST_F(TranslationLoader, UnsafeNameReadsNoFile)
{
    data.Write("Data/Escape.IDCode", "100;Outside\r\n");
    // A name that climbs out of Settings reads no file; the translation is still created, empty
    // and unmarked, and the name is logged.
    const auto translation = LoadTranslation("../Data/Escape", true);
    ASSERT_TRUE(translation);
    EXPECT_TRUE(translation->m_IdCodes.IsEmpty());
    EXPECT_FALSE(translation->m_IsToBeDeleted);
    EXPECT_EQ(SysLogEntries(), QStringList({"3;Invalid Text (5712) (../Data/Escape)"}));
}

TEST_F(TranslationLoader, ReloadThatChangesResetIdCodesIsSeenByTheResetCheck)
{
    // Entry 100 names 200 as its reset object, so the scan reports 200 as held and 300 as not;
    // after the reload the field names 300 and the answers swap.
    data.Write("Settings/Customers.IDCode", "100;One;0;;;;;;;200\r\n200;Two\r\n300;Three\r\n");
    const auto translation = LoadTranslation("Customers", false);
    const DateValue now = Clock::Now();
    EXPECT_TRUE(ScanIDCodes(translation->m_IdCodes, "200", CallerIdentity{}, true, now).held);
    EXPECT_FALSE(ScanIDCodes(translation->m_IdCodes, "300", CallerIdentity{}, true, now).held);

    data.Write("Settings/Customers.IDCode", "100;One;0;;;;;;;300\r\n200;Two\r\n300;Three\r\n");
    MarkForReload();
    LoadTranslation("Customers", false);
    EXPECT_FALSE(ScanIDCodes(translation->m_IdCodes, "200", CallerIdentity{}, true, now).held);
    EXPECT_TRUE(ScanIDCodes(translation->m_IdCodes, "300", CallerIdentity{}, true, now).held);
}

}  // namespace
