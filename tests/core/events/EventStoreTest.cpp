/*
 * Tests how the event store loads events from the single "Events.DAT" file and from one
 * "A#######.eve" file per event, how it converts the first form into the second, how it names,
 * numbers and lists event files, and how its time-ordered search places events with equal time
 * stamps. The helpers build cAlarm events and their encoded records. The fixture resets the store
 * before and after each test and gives it a temporary data folder, plus a fake main window and
 * station link that record the calls they get. Each test writes files, calls a StoredEvents() load
 * method, and then checks the order of ids, the file pointers, the recorded calls, the log entries
 * and the files left on disk.
 */
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"

#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/log/EventStoreLog.h"
#include "core/events/EventTimeOrder.h"
#include "core/events/FindAlarmByKey.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"
#include "platform/PathResolver.h"
#include "platform/ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Builds an event with the given id, serial date and status; the code to store comes from the id,
// so id 7 gives "E7". In these tests, status -1 marks an event as archived and is dropped on load,
// while other statuses such as 5 load normally.
std::shared_ptr<cAlarm> Event(qint32 id, double time, qint16 status = 0)
{
    auto alarm = std::make_shared<cAlarm>();
    alarm->m_AlarmId = id;
    alarm->m_Status = status;
    alarm->m_TimeStamp = DateValue(time);
    alarm->m_AlarmCodeToStore = QString("E%1").arg(id);
    return alarm;
}

// Encodes one event as it would appear on disk; concatenating several results gives the contents
// of a single events file.
QByteArray Record(qint32 id, double time, qint16 status = 0)
{
    return EventRecord::Encode(*Event(id, time, status), 0).bytes;
}

// Collects ids in iteration order, so it works both for the store's list and for the vector that
// EventTimeOrder::Take returns; comparing these vectors checks the order as well as the contents.
template <typename Events>
std::vector<qint32> Ids(const Events& alarms)
{
    std::vector<qint32> ids;
    for (const auto& alarm : alarms)
        ids.push_back(alarm->m_AlarmId);
    return ids;
}

// True when any system log entry contains the translated text for the given log text; it matches a
// substring, so the entry may carry a prefix or a file name around the text.
bool Logged(EventStoreLog::Text text)
{
    const QStringList entries = SysLogEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return entry.contains(GetText(text)); });
}

class EventStoreFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset comes before the folder is made, so no event from an earlier test is still held
        // when the loaders run.
        ResetEventStore();
        QDir().mkpath(folder.File("Data/Events"));
    }
    void TearDown() override { ResetEventStore(); }

    // Reads the store's list directly, without going through any load, so a test sees exactly what
    // the last load or reload left behind.
    const StoredEventList& Alarms() const { return EventStore().Alarms; }
    QStringList EventFileNames() const { return QDir(folder.File("Data/Events")).entryList(QDir::Files); }

    // These members are built before SetUp runs; the window and the link record every call they
    // get, as strings such as "SetStartupProgress 85", and the tests compare against those
    // strings.
    TempDataFolder folder;
    FakeMainWindow window;
    FakeStationLink link;
};

TEST_F(EventStoreFiles, SingleFileLoadsInFileOrderWithoutArchived)
{
    // The third record is archived and must be skipped; the fourth has status 5 and must load. All
    // four records take space in the file, so every later offset still counts the skipped one.
    const QByteArray records[] = {Record(1, 45002), Record(2, 45001), Record(3, 45003, -1), Record(4, 45000, 5)};
    folder.Write("Data/Events.DAT", records[0] + records[1] + records[2] + records[3]);
    StoredEvents().LoadEventsDat();
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 2, 4}));
    // A record's file pointer in the single file is its 1-based byte offset: the first record
    // starts at 1, and the second at 1 plus the first record's size. The fourth starts after the
    // archived third, whose bytes still count even though its event is dropped.
    const qint32 second = 1 + records[0].size();
    const qint32 fourth = second + records[1].size() + records[2].size();
    EXPECT_EQ(Alarms()[1]->m_FilePointer, second);
    EXPECT_EQ(Alarms()[2]->m_FilePointer, fourth);
    // A startup load runs progress from 85 to 100 while the lists are being filled, then tells the
    // lists about the reload with its count of 3, and only then scrolls, renumbers and ends the
    // fill.
    EXPECT_EQ(window.calls, (QStringList{"SetStartupProgress 85", "BeginEventListFill", "SetStartupProgress 89",
                                         "SetStartupProgress 93", "SetStartupProgress 96", "SetStartupProgress 100",
                                         "Reloaded 3", "ScrollEventListsToEnd", "RenumberEventLists",
                                         "EndEventListFill"}));
    for (const auto& alarm : Alarms())
        EXPECT_FALSE(alarm->m_IsStored);
}

// Events that carry the same texts (object, port, translation) load in both store forms with
// every field as stored, and a change to one event's text leaves the other's alone.
TEST_F(EventStoreFiles, EventsWithTheSameTextsLoadWholeAndChangeAlone)
{
    // Fills every text field, so both events carry identical texts and both encodings cover all
    // the fields.
    const auto typical = [](qint32 id, double time) {
        auto alarm = Event(id, time);
        alarm->m_AlarmCode = QString("1001031%1").arg(id);
        alarm->m_ProtocolType = "Robofon";
        alarm->m_TranslatedPrio = "4";
        alarm->m_TranslatedTypeCode = "Burglary";
        alarm->m_TranslatedIDCode = "Bank Main";
        alarm->m_TranslationFile = "Kdm";
        alarm->m_TypeCode = "12";
        alarm->m_IdCode = "1001";
        alarm->m_PortDescription = "KDM receiver (1:2)";
        alarm->m_Customer = "Customer";
        alarm->m_ObjectInformation = "Key at the desk";
        alarm->m_User = "ALI";
        return alarm;
    };
    const QByteArray first = EventRecord::Encode(*typical(1, 45001), 0).bytes;
    const QByteArray second = EventRecord::Encode(*typical(2, 45002), 0).bytes;
    // Each pass clears the store, the single file and the events folder first, so the second form
    // does not also see what the first form left.
    for (const bool singleFile : {true, false}) {
        SCOPED_TRACE(singleFile ? "single event file" : "event files");
        ResetEventStore();
        QFile::remove(folder.File("Data/Events.DAT"));
        QDir(folder.File("Data/Events")).removeRecursively();
        QDir().mkpath(folder.File("Data/Events"));
        if (singleFile) {
            folder.Write("Data/Events.DAT", first + second);
            StoredEvents().LoadEventsDat();
        } else {
            folder.Write("Data/Events/A0000001.eve", first);
            folder.Write("Data/Events/A0000002.eve", second);
            StoredEvents().LoadEventFiles();
        }
        ASSERT_EQ(Alarms().size(), 2u);
        EXPECT_EQ(EventRecord::Encode(*Alarms()[0], 0).bytes, first);
        EXPECT_EQ(EventRecord::Encode(*Alarms()[1], 0).bytes, second);
        // The change is made to a copy of the first event; the second event loaded from identical
        // texts must keep its own values, whichever form it came from.
        cAlarm changed = *Alarms()[0];
        changed.m_TranslatedIDCode[0] = u'T';
        changed.m_User.append("X");
        EXPECT_EQ(Alarms()[1]->m_TranslatedIDCode, "Bank Main");
        EXPECT_EQ(Alarms()[1]->m_User, "ALI");
    }
}

TEST_F(EventStoreFiles, LoadsAfterStartUpLeaveTheProgressWindowAlone)
{
    State().MainWindowLoaded = true;
    folder.Write("Data/Events.DAT", Record(1, 45000));
    // Holding event 99 beforehand shows that the load replaces the list rather than adding to it.
    StoredEvents().Reload({Event(99, 1)});
    StoredEvents().LoadEventsDat();
    EXPECT_EQ(Ids(Alarms()), std::vector<qint32>{1}) << "the reload replaces what was held";
    EXPECT_TRUE(window.CallsStartingWith("SetStartupProgress").isEmpty());
}

TEST_F(EventStoreFiles, MissingSingleFileChangesNothing)
{
    StoredEvents().Reload({Event(99, 1)});
    // The reload's own window calls are cleared here, so an empty list afterwards shows that the
    // failed load made no calls at all.
    window.calls.clear();
    StoredEvents().LoadEventsDat();
    EXPECT_EQ(Alarms().size(), 1u);
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(EventStoreFiles, SingleFileReadUpToADamagedRecord)
{
    // Eight zero bytes sit between the second and third records; reading stops at them, so the
    // third record is lost too, yet the list fill still ends properly.
    folder.Write("Data/Events.DAT", Record(1, 45000) + Record(2, 45001) + QByteArray(8, '\0') + Record(3, 45002));
    StoredEvents().LoadEventsDat();
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 2}));
    EXPECT_TRUE(Logged(EventStoreLog::ReadFailed));
    EXPECT_EQ(window.calls.last(), "EndEventListFill");
}

// A record whose bytes are sound but whose date is none is refused with its reason; the records
// behind it in the single file still load, and in one-file mode its file stays for a person.
TEST_F(EventStoreFiles, RecordWithADateThatIsNoneIsRefusedWithItsReason)
{
    // The bytes of this record are valid and only its date is not a number, so reading can step
    // past it to the third record.
    const QByteArray bad = Record(2, std::numeric_limits<double>::quiet_NaN());
    folder.Write("Data/Events.DAT", Record(1, 45000) + bad + Record(3, 45002));
    StoredEvents().LoadEventsDat();
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 3}));
    const QStringList refused = SysLogEntries().filter(GetText(EventStoreLog::ReadFailed));
    ASSERT_EQ(refused.size(), 1);
    // The log entry names the record by its file pointer, which is 1 plus the size of the first
    // record, followed by the reason.
    EXPECT_TRUE(refused[0].contains(QString::number(1 + Record(1, 45000).size()) + " the field TimeStamp holds no date"))
        << refused[0].toStdString();

    ResetEventStore();
    folder.Write("Data/Events/A0000001.eve", Record(1, 45001));
    folder.Write("Data/Events/A0000002.eve", bad);
    QFile::remove(folder.File("Data/Events.DAT"));
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(Ids(Alarms()), std::vector<qint32>{1});
    EXPECT_TRUE(QFileInfo::exists(folder.File("Data/Events/A0000002.eve")));
    EXPECT_EQ(SysLogEntries().filter("A0000002.eve").filter("TimeStamp holds no date").size(), 1);
}

TEST_F(EventStoreFiles, EventFilesLoadInTimeOrderUnderTheirNumbers)
{
    folder.Write("Data/Events/A0000003.eve", Record(3, 45003));
    // Case in the name and extension is accepted, and bytes after a complete record are ignored.
    // Every name in the loop below breaks the pattern of "A", seven digits and ".eve", so none of
    // those files is read.
    folder.Write("Data/Events/a0000001.EVE", Record(1, 45001) + "left over from a longer record");
    folder.Write("Data/Events/A9999999.Eve", Record(9, 45000));
    folder.Write("Data/Events/A0000000.eve", Record(0, 45002));
    for (const char* ignored : {"A000001.eve", "A00000001.eve", "A00000x1.eve", "B0000002.eve", "A0000002.txt",
                                "A 000002.eve", "A+000002.eve", "A0000002.eve.bak"})
        folder.Write(QString("Data/Events/") + ignored, Record(100, 1));
    StoredEvents().LoadEventFiles();
    // The order follows the time stamps 45000, 45001, 45002 and 45003, not the file numbers. Each
    // event's file pointer becomes the number in its file name.
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{9, 1, 0, 3}));
    std::vector<qint32> numbers;
    for (const auto& alarm : Alarms())
        numbers.push_back(alarm->m_FilePointer);
    EXPECT_EQ(numbers, (std::vector<qint32>{9999999, 1, 0, 3}));
    EXPECT_EQ(window.CallsStartingWith("Reloaded"), QStringList{"Reloaded 4"});
    // Twelve files means the four event files plus the eight ignored ones; nothing was deleted or
    // renamed.
    EXPECT_EQ(EventFileNames().size(), 12) << "ignored files are left alone";
}

TEST_F(EventStoreFiles, ArchivedEventFileIsDeletedAndUnreadableOneKept)
{
    folder.Write("Data/Events/A0000001.eve", Record(1, 45001, -1));
    folder.Write("Data/Events/A0000002.eve", Record(2, 45002, 5));
    // Cutting the record to its first 60 bytes makes the file unreadable; it is logged and left in
    // place, while the archived file is deleted.
    folder.Write("Data/Events/A0000003.eve", Record(3, 45003).left(60));
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(Ids(Alarms()), std::vector<qint32>{2});
    EXPECT_EQ(EventFileNames(), (QStringList{"A0000002.eve", "A0000003.eve"}));
    EXPECT_TRUE(Logged(EventStoreLog::ReadFailed));
}

// More files than the readers take at once: the events come in the order the search puts
// them, which for equal time stamps is the order of the files' names, whatever reader read
// them, and damaged files are logged in that order too.
TEST_F(EventStoreFiles, ManyEventFilesLoadAsReadOneByOne)
{
    // Record n gets time stamp 45000 + (4600 - n) % 3. Files 10 and 4200 are cut short, and file
    // 4500 is then overwritten with an archived record that the load must delete.
    constexpr int Files = 4600;
    for (int n = 0; n < Files; ++n) {
        // Three time stamps only, so most events meet equal ones.
        QByteArray record = Record(n, 45000 + (Files - n) % 3);
        if (n == 10 || n == 4200)
            record = record.left(60);
        folder.Write(QString("Data/Events/A%1.eve").arg(n, 7, 10, QChar('0')), record);
    }
    folder.Write("Data/Events/A0004500.eve", Record(4500, 45001, -1));
    StoredEvents().LoadEventFiles();

    // The same files read one by one through the search.
    EventTimeOrder expected;
    // The expected order comes from inserting the readable, unarchived events one at a time in
    // name order, which is the order that the parallel load must reproduce.
    for (int n = 0; n < Files; ++n) {
        if (n != 10 && n != 4200 && n != 4500)
            expected.Insert(Event(n, 45000 + (Files - n) % 3));
    }
    EXPECT_EQ(Ids(Alarms()), Ids(expected.Take()));
    EXPECT_FALSE(QFileInfo::exists(folder.File("Data/Events/A0004500.eve")));
    QStringList damaged;
    for (const QString& entry : SysLogEntries()) {
        if (entry.contains(GetText(EventStoreLog::ReadFailed)))
            damaged << entry.mid(entry.indexOf("A00"), 12);
    }
    EXPECT_EQ(damaged, (QStringList{"A0000010.eve", "A0004200.eve"}));
}

TEST_F(EventStoreFiles, EventFileProgressRisesEvery101Files)
{
    // 303 files with rising time stamps; the progress starts at 85 and rises by one after each 101
    // files, which ends at 88.
    for (int n = 0; n < 303; ++n)
        folder.Write(QString("Data/Events/A%1.eve").arg(n, 7, 10, QChar('0')), Record(n, 45000 + n));
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(window.CallsStartingWith("SetStartupProgress"),
              (QStringList{"SetStartupProgress 85", "SetStartupProgress 86", "SetStartupProgress 87",
                           "SetStartupProgress 88"}));
    EXPECT_EQ(Alarms().size(), 303u);
}

TEST_F(EventStoreFiles, ConversionWritesOneFileEachAndKeepsTheOldFile)
{
    Config().StoreEventsAsSingleFiles = true;
    // The archived second record gets no file, so three files remain: two converted ones and the
    // existing A0000777. The order by time is 3 (45002), 7 (45003), 1 (45005).
    const QByteArray single = Record(1, 45005) + Record(2, 45001, -1) + Record(3, 45002, 5);
    folder.Write("Data/Events.DAT", single);
    folder.Write("Data/events.old", "an older conversion");
    folder.Write("Data/Events/A0000777.eve", Record(7, 45003));
    ASSERT_TRUE(StoredEvents().Load());

    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.DAT")));
    // A case-blind listing finds only one ".old" file, spelled "Events.OLD": the older
    // "events.old" is replaced, and the new file holds the single file's bytes unchanged.
    EXPECT_EQ(QDir(folder.File("Data")).entryList({"*.old"}, QDir::Files, QDir::IgnoreCase), QStringList{"Events.OLD"});
    EXPECT_EQ(folder.Read("Data/Events.OLD"), single);
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{3, 7, 1}));
    EXPECT_EQ(EventFileNames().size(), 3);
    for (const auto& alarm : Alarms()) {
        // After conversion, each file pointer is the number of the event's own file, so decoding
        // that file must give back the same event, and a lookup by that number must return the
        // very same held object.
        ASSERT_GE(alarm->m_FilePointer, 0);
        cAlarm stored;
        ASSERT_TRUE(EventRecord::Decode(folder.Read("Data/Events/" + EventFiles::EventFileName(alarm->m_FilePointer)),
                                        stored)
                        .ok);
        EXPECT_EQ(stored.m_AlarmId, alarm->m_AlarmId);
        EXPECT_EQ(stored.m_Status, alarm->m_Status);
        EXPECT_EQ(FindAlarmByRecordNumber(alarm->m_FilePointer), alarm) << "found by its new number";
    }
    // The lists hear of the store once, after every converted event has its file number.
    EXPECT_EQ(window.CallsStartingWith("Reloaded"), QStringList{"Reloaded 3"});
    EXPECT_EQ(window.calls.filter("BeginEventListFill").size(), 1);
}

// Nothing is lost when event files cannot be written: "Events.DAT" stays for the next start,
// and no file of the failed conversion is left to load twice.
TEST_F(EventStoreFiles, ConversionKeepsTheSingleFileUntilEveryEventIsWritten)
{
    Config().StoreEventsAsSingleFiles = true;
    const QByteArray single = Record(1, 45005) + Record(3, 45002, 5);
    folder.Write("Data/Events.DAT", single);
    ASSERT_TRUE(QDir(folder.File("Data/Events")).removeRecursively());
    // A plain file stands where the events folder should be, so no event file can be written.
    folder.Write("Data/Events", "in the way of the event folder");
    StoredEvents().LoadEventFiles();
    // The events still load from "Events.DAT" in time order (45002 before 45005), and the single
    // file is left byte for byte as it was.
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{3, 1}));
    EXPECT_EQ(folder.Read("Data/Events.DAT"), single);
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.OLD")));
    const QString notConverted = "1;" + GetText(EventStoreLog::NotConverted) + " " + folder.File("Data/Events.DAT");
    EXPECT_EQ(SysLogEntries().count(notConverted), 1);

    // The next start, without a folder: it is made and the conversion completes.
    ASSERT_TRUE(QFile::remove(folder.File("Data/Events")));
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{3, 1}));
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.DAT")));
    EXPECT_EQ(folder.Read("Data/Events.OLD"), single);
    EXPECT_EQ(EventFileNames().size(), 2);
    // The second load succeeds, so the "not converted" entry is still counted only once; the count
    // includes the first load's entry.
    EXPECT_EQ(SysLogEntries().count(notConverted), 1);
}

// A conversion that fails on its third file leaves the converted events in "Events.DAT" until
// the next start: a change or an archive made meanwhile goes there, so the next start has each
// event once, with its change, and none twice from a file of its own.
TEST_F(EventStoreFiles, AFailedConversionLeavesEveryEventOnceWithItsChangesForTheNextStart)
{
    Config().StoreEventsAsSingleFiles = true;
    folder.Write("Data/Events.DAT", Record(1, 45001) + Record(2, 45002) + Record(3, 45003) + Record(4, 45004));
    // The numbers the conversion draws, in time order; a folder stands where the third file goes.
    QRandomGenerator draws = EventStore().Random;
    std::vector<qint32> numbers;
    for (int n = 0; n < 3; ++n)
        numbers.push_back(CLng(draws.generateDouble() * 9999999.0));
    const QString inTheWay = folder.File("Data/Events/" + EventFiles::EventFileName(numbers[2]));
    // A directory at the path of the third file makes that write fail.
    ASSERT_TRUE(QDir().mkpath(inTheWay));
    StoredEvents().LoadEventFiles();
    ASSERT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 2, 3, 4}));
    ASSERT_EQ(Alarms()[2]->m_FilePointer, numbers[2]) << "the failure is the third file's";
    // No event file is left: the two files already written were removed again, so the next start
    // cannot load those events twice.
    EXPECT_TRUE(EventFileNames().isEmpty()) << EventFileNames().join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.OLD")));

    // Event 2 is acknowledged and event 3 is archived while the events still live only in
    // "Events.DAT"; only the newly added event 5 gets a file of its own.
    ASSERT_TRUE(StoredEvents().Acknowledge(Alarms()[1]));
    ASSERT_TRUE(StoredEvents().Archive(Alarms()[2]));
    auto fresh = Event(5, 45005);
    StoredEvents().Add(fresh, true);
    EXPECT_EQ(EventFileNames().size(), 1) << "only the new event has a file";
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 2, 4, 5}));

    // The next start, with the folder free again.
    ASSERT_TRUE(QDir().rmdir(inTheWay));
    ResetEventStore();
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 2, 4, 5}));
    // After the next start the acknowledged event 2 has status 5, which shows the change was
    // written to the single file before it was converted.
    EXPECT_EQ(Alarms()[1]->m_Status, 5) << "with its change";
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.DAT")));
    EXPECT_EQ(EventFileNames().size(), 4);
    ResetEventStore();
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(Ids(Alarms()), (std::vector<qint32>{1, 2, 4, 5})) << "and so on every start after";
}

// A converted event is no change for the clients: they ask for the whole store when they connect.
TEST_F(EventStoreFiles, ConversionIsToldAsOneReload)
{
    // On a network server the conversion is reported to observers as one reload of two events, and
    // nothing is sent to the station link.
    State().IsNetworkServer = true;
    folder.Write("Data/Events.DAT", Record(1, 45001) + Record(2, 45002));
    RecordingEventObserver observer;
    StoredEvents().LoadEventFiles();
    EXPECT_EQ(observer.told, QStringList{"Reloaded 2"});
    EXPECT_TRUE(link.calls.isEmpty());
}

TEST_F(EventStoreFiles, LoadEventsChoosesTheStore)
{
    // With both forms present and no single-file setting made here, Load reads "Events.DAT" only,
    // so event 2 from its own file does not appear.
    folder.Write("Data/Events.DAT", Record(1, 45001));
    folder.Write("Data/Events/A0000002.eve", Record(2, 45002));
    ASSERT_TRUE(StoredEvents().Load());
    EXPECT_EQ(Ids(Alarms()), std::vector<qint32>{1});

    // A damaged file whose repair the user refuses ends the program before any load.
    folder.Write("Data/Events.DAT", Record(1, 45001) + QByteArray(10, '\0'));
    window.calls.clear();
    StoredEvents().Reload({});
    EXPECT_FALSE(StoredEvents().Load());
    EXPECT_TRUE(Alarms().empty());
    EXPECT_TRUE(window.CallsStartingWith("BeginEventListFill").isEmpty());
    EXPECT_EQ(window.calls.last(), "EndProgram");
}

TEST_F(EventStoreFiles, NewEventFileNumbersAreRepeatableAndFree)
{
    // Fixing the seed makes the sequence repeatable; 200 draws must stay within 0 to 9999999 and
    // be almost all distinct.
    SeedEventFileNumbers(12345);
    std::vector<qint32> first;
    for (int i = 0; i < 200; ++i)
        first.push_back(NewEventFileNumber());
    for (qint32 number : first) {
        EXPECT_GE(number, 0);
        EXPECT_LE(number, 9999999);
    }
    EXPECT_GT(std::set<qint32>(first.begin(), first.end()).size(), 195u);

    // A taken number, whatever the case of its file name, is not given again.
    folder.Write("Data/Events/" + EventFiles::EventFileName(first[0]).toUpper(), "taken");
    SeedEventFileNumbers(12345);
    EXPECT_EQ(NewEventFileNumber(), first[1]);
}

// The events folder is not listed to find a file: every spelling of its name is found as the
// path resolver would find it, and its number is not given again.
TEST_F(EventStoreFiles, EventFileOfAnySpellingIsFoundAndItsNumberNotGivenAgain)
{
    SeedEventFileNumbers(4242);
    const qint32 first = NewEventFileNumber();
    const qint32 second = NewEventFileNumber();
    const QString name = EventFiles::EventFileName(first);
    const QString events = folder.File("Data/Events/");
    // The pattern is applied character by character: 'U' upper-cases that position, and any other
    // character ('L' or '.') lower-cases it. Digits are unchanged, so only the "A" and the
    // extension vary.
    auto spelt = [&](const char* pattern) {
        QString spelling = name;
        for (int i = 0; i < spelling.size(); ++i)
            spelling[i] = pattern[i] == 'U' ? spelling[i].toUpper() : spelling[i].toLower();
        return spelling;
    };
    const std::vector<std::vector<const char*>> cases = {
        {"L..........."}, {"L........UUU"}, {"U........ULU"}, {"U........LLU"},
        {"L...........", "U........UUU"}, {"L........LUL", "L........ULU", "U........LLL"}};
    for (const std::vector<const char*>& present : cases) {
        QDir(events).removeRecursively();
        QDir().mkpath(events);
        for (const char* pattern : present)
            folder.Write("Data/Events/" + spelt(pattern), "taken");
        PathResolver::ForgetListings();
        // Whatever spellings exist, the store's path for the number must equal the path resolver's
        // path, must exist, and its number must not be drawn again.
        EXPECT_EQ(EventFiles::EventFile(first), PathResolver::Resolve(events + name)) << present.front();
        EXPECT_TRUE(QFileInfo::exists(EventFiles::EventFile(first))) << present.front();
        SeedEventFileNumbers(4242);
        EXPECT_EQ(NewEventFileNumber(), second) << present.front();
    }
    // A number whose file is not there keeps the station's own spelling.
    EXPECT_EQ(EventFiles::EventFile(second), events + EventFiles::EventFileName(second));
}

// The events folder is listed without comparing names as texts: the order and the files taken
// are those of the wildcard listing.
TEST_F(EventStoreFiles, EventFilesListInTheOrderOfTheirNamesWithoutRegardToCase)
{
    for (const char* name : {"A0000010.eve", "a0000002.EVE", "A0000002.eve", "A0000002.Eve", "A000001x.eve",
                             "B0000001.eve", "A0000003.eve.bak", "A00000031.eve", "a9999999.eve", "A0000000.EVE"})
        folder.Write(QString("Data/Events/") + name, "x");
    // A directory with a valid event-file name must not be listed.
    QDir().mkpath(folder.File("Data/Events/A0000004.eve"));
    const QString events = folder.File("Data/Events/");
    QStringList expected;
    // The expected list is the wildcard listing with every name that has no number removed, so
    // both its order and its contents come from the resolver's listing.
    for (const QString& name : PathResolver::ListFiles(events, EventFiles::EventFilePattern)) {
        if (EventFiles::NumberOf(name))
            expected << name;
    }
    QStringList listed;
    for (const EventFiles::Listed& file : EventFiles::ListEventFiles(events)) {
        EXPECT_EQ(EventFiles::NumberOf(file.name), file.number) << file.name.toStdString();
        listed << file.name;
    }
    EXPECT_EQ(listed, expected);
    // The three spellings of number 2 all stay, in the listing's order. The names that are dropped
    // are the one with a letter among the digits, "B", ".bak", eight digits, and the directory.
    EXPECT_EQ(listed, (QStringList{"A0000000.EVE", "A0000002.Eve", "A0000002.eve", "a0000002.EVE", "A0000010.eve",
                                   "a9999999.eve"}));
}

TEST(EventFileNames, SevenDigitsOnly)
{
    // The number is padded to seven digits after "A" and followed by ".eve"; NumberOf reads it
    // back from any case, rejects every other shape, and reads the name "A0000000.eve" as 0, not
    // as no value.
    EXPECT_EQ(EventFiles::EventFileName(0), "A0000000.eve");
    EXPECT_EQ(EventFiles::EventFileName(4711), "A0004711.eve");
    EXPECT_EQ(EventFiles::EventFileName(9999999), "A9999999.eve");
    EXPECT_EQ(EventFiles::NumberOf("a0004711.EVE"), 4711);
    EXPECT_EQ(EventFiles::NumberOf("A0000000.eve"), 0);
    for (const char* name : {"A000471.eve", "A00047111.eve", "A00047x1.eve", "A-000471.eve", "A 000471.eve",
                             "B0004711.eve", "A0004711.evx", "A0004711eve"})
        EXPECT_FALSE(EventFiles::NumberOf(name).has_value()) << name;
}

// The search as plainly written: positions in a vector, halves rounded to even at the start.
void ReferenceInsert(std::vector<std::shared_ptr<cAlarm>>& alarms, std::shared_ptr<cAlarm> alarm)
{
    // The search keeps hi as the list size, so a new event can be inserted at the end. A value
    // below the middle moves hi and a value above it moves lo; the search stops when the bound
    // would not change. An equal time stamp puts the new event right behind the one met.
    const double t = alarm->m_TimeStamp.Serial();
    if (alarms.empty()) {
        alarms.push_back(alarm);
        return;
    }
    bool after = true;
    long hi = long(alarms.size());
    long lo = 0;
    long mid = std::lround(std::nearbyint(hi / 2.0));  // the default rounding mode is half to even
    for (;;) {
        const double m = alarms[size_t(mid)]->m_TimeStamp.Serial();
        if (t < m) {
            after = false;
            if (hi == mid)
                break;
            hi = mid;
        } else if (t > m) {
            after = true;
            if (lo == mid)
                break;
            lo = mid;
        } else {
            lo = mid;
            after = true;
            break;
        }
        mid = lo + (hi - lo) / 2;
    }
    // For a list of five equal time stamps, mid starts at 2 (2.5 rounds to even); the first
    // comparison is equal, so the new event goes in at 3, ahead of the last one.
    alarms.insert(alarms.begin() + (after ? lo + 1 : hi), alarm);
}

TEST(EventTimeOrder, EqualTimeStampsFollowTheSearch)
{
    EventTimeOrder order;
    for (qint32 id = 1; id <= 5; ++id)
        order.Insert(Event(id, 45000));
    // The fifth search meets the third event first and goes right behind it.
    EXPECT_EQ(Ids(order.Take()), (std::vector<qint32>{1, 2, 3, 5, 4}));
}

TEST(EventTimeOrder, ManyEventsAsThePlainSearchPutsThem)
{
    QRandomGenerator random(7);
    // The counts straddle 1024, and bounded(400) / 4.0 gives 100 values from 0 to 99.75 in steps
    // of 0.25, so most events meet equal time stamps.
    for (int count : {1, 2, 1023, 1024, 1025, 20000}) {
        std::vector<std::shared_ptr<cAlarm>> expected;
        EventTimeOrder order;
        for (qint32 id = 0; id < count; ++id) {
            auto alarm = Event(id, random.bounded(400) / 4.0);  // many equal time stamps
            ReferenceInsert(expected, alarm);
            order.Insert(alarm);
        }
        EXPECT_EQ(order.Size(), qsizetype(expected.size()));
        const auto result = order.Take();
        // Comparing shared pointers checks that the same objects come out in the same order as the
        // plain search puts them; Take must also leave the order empty.
        EXPECT_TRUE(std::equal(result.begin(), result.end(), expected.begin(), expected.end())) << count;
        EXPECT_TRUE(std::is_sorted(result.begin(), result.end(),
                                   [](const auto& a, const auto& b) { return a->m_TimeStamp < b->m_TimeStamp; }));
        EXPECT_EQ(order.Size(), 0);
    }
}

}  // namespace
