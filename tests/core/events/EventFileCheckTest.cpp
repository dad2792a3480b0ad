/*
 * Checks how the start-up check of the events file treats sound and damaged files, and how the
 * scanner classifies length fields. Each test writes fixture bytes to Data/Events.DAT in a
 * temporary data folder, then calls CheckEventsFile or a load. The fake main window records every
 * message box and program end, and answers questions from its answers list. The tests then compare
 * the file, the Data folder listing, the recorded calls and the filtered system log lines. SetUp
 * and TearDown reset the event store, so each test starts and ends without loaded events.
 */
#include "core/events/EventFileCheck.h"

#include "FakeMainWindow.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventRecord.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStore.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every fixture record is 108 bytes long unless made longer on purpose.
constexpr int FixtureRecord = 108;

// Expected system log lines in service mode, where the check logs instead of asking; the leading
// "1;" is part of the logged entry.
const QString Cropped =
    "1;Problems with the Event.DAT file, it is automatically cropped. The program will then terminate!";
const QString Deleted =
    "1;Problems with the Event.DAT file, it is automatically deleted. The program will then terminate!";
// Flags the check must pass for its yes/no question; they are formatted into the expected
// ShowMessage call text.
const int YesNoQuestion = MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2;

// A fixture that cannot be opened yields an empty array, so the comparisons against it fail rather
// than crash.
QByteArray FixtureBytes(const QString& name)
{
    QFile file(Fixture("events/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes with comment width 0, so a default alarm gives a 94-byte record; status -1 is used below
// to mark the records expected to be dropped as archived.
QByteArray Record(qint32 id, qint16 status = 0)
{
    cAlarm alarm;
    alarm.m_AlarmId = id;
    alarm.m_Status = status;
    return EventRecord::Encode(alarm, 0).bytes;
}

// Walks the bytes record by record, advancing by each decoded size; empty input gives no ids, and
// any undecodable record returns the lone id -999, so a comparison fails visibly.
std::vector<qint32> StoredIds(const QByteArray& bytes)
{
    std::vector<qint32> ids;
    for (qsizetype position = 0; position < bytes.size();) {
        cAlarm alarm;
        const EventRecord::Decoded decoded = EventRecord::Decode(QByteArrayView(bytes).sliced(position), alarm);
        if (!decoded.ok)
            return {-999};
        ids.push_back(alarm.m_AlarmId);
        position += decoded.size;
    }
    return ids;
}

class EventsFileCheck : public ::testing::Test {
protected:
    void SetUp() override { ResetEventStore(); }
    void TearDown() override { ResetEventStore(); }

    void UseFixture(const QString& name) { folder.Write("Data/Events.DAT", FixtureBytes(name)); }
    QByteArray EventsDat() const { return folder.Read("Data/Events.DAT"); }
    QStringList DataFiles() const { return QDir(folder.File("Data")).entryList(QDir::Files); }
    // Keeps only the log entries about the events file: those naming Event.DAT or holding one of
    // the kept-as-bad, read-failed or write-failed texts.
    QStringList EventStoreLines() const
    {
        QStringList lines;
        for (const QString& entry : SysLogEntries()) {
            if (entry.contains("Event.DAT") || entry.contains(GetText(EventStoreLog::KeptAsBad))
                || entry.contains(GetText(EventStoreLog::ReadFailed)) || entry.contains(GetText(EventStoreLog::WriteFailed)))
                lines << entry;
        }
        return lines;
    }
    // The expected log line for the damaged copy, built from the same language text and the full
    // path of Data/Events.BAD.
    QString KeptAsBadLine() const { return "1;" + GetText(EventStoreLog::KeptAsBad) + " " + folder.File("Data/Events.BAD"); }

    TempDataFolder folder;
    FakeMainWindow window;
};

// A sound file passes untouched: no question, no log line, no extra file. Loading it afterwards
// gives its three alarms, the third with status 5.
TEST_F(EventsFileCheck, GoodFileIsLeftAsItIs)
{
    UseFixture("Good.DAT");
    EXPECT_TRUE(CheckEventsFile());
    EXPECT_EQ(EventsDat(), FixtureBytes("Good.DAT"));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(EventStoreLines().isEmpty());
    EXPECT_EQ(DataFiles(), QStringList{"Events.DAT"});

    ASSERT_TRUE(StoredEvents().Load());
    ASSERT_EQ(EventStore().Alarms.size(), 3u);
    EXPECT_EQ(EventStore().Alarms[2]->m_Status, 5);
}

// A length of exactly 10000 is still accepted when the record ends at the file's end.
TEST_F(EventsFileCheck, RecordOf10000EndingAtTheEndPasses)
{
    UseFixture("RecordOf10000AtEnd.DAT");
    EXPECT_TRUE(CheckEventsFile());
    EXPECT_EQ(EventsDat(), FixtureBytes("RecordOf10000AtEnd.DAT"));
    EXPECT_TRUE(window.calls.isEmpty());
}

// Three 108-byte records fill 324 bytes, so the fourth length field is at location 325 (counted
// from 1). Its 108 bytes would end at 432, past the 384-byte file. Answering Yes repairs the file,
// and false tells the caller to end the program.
TEST_F(EventsFileCheck, TruncatedLastRecordAskedAndRepaired)
{
    UseFixture("TruncatedLastRecord.DAT");
    window.answers = {MsgBox::Yes};
    EXPECT_FALSE(CheckEventsFile());
    EXPECT_EQ(window.calls,
              (QStringList{QString("ShowMessage %1: Problems with the Event.DAT file.\n\n"
                                   "It reports an object length of 108 bytes at location 325 (total file length is "
                                   "384), object number 3.\n\n"
                                   "If you proceed, all events will be purged. Do you wish to proceed ?")
                               .arg(YesNoQuestion),
                           "ShowMessage 0: The events file was deleted. The program will now terminate, please "
                           "restart it.",
                           "EndProgram"}));
    // The sound records stay (the archived third one dropped); the damaged file is kept.
    EXPECT_EQ(StoredIds(EventsDat()), (std::vector<qint32>{1, 2}));
    // The untouched original is kept as Events.BAD before Events.DAT is rewritten.
    EXPECT_EQ(folder.Read("Data/Events.BAD"), FixtureBytes("TruncatedLastRecord.DAT"));
    EXPECT_EQ(EventStoreLines(), QStringList{KeptAsBadLine()});
    EXPECT_EQ(DataFiles(), (QStringList{"Events.BAD", "Events.DAT"}));
}

TEST_F(EventsFileCheck, RefusedRepairEndsTheProgramAndChangesNothing)
{
    UseFixture("TruncatedLastRecord.DAT");
    // No answer is queued, so the fake window returns the preselected button. mid(1) skips the
    // question itself.
    EXPECT_FALSE(CheckEventsFile());  // the preselected answer is No
    EXPECT_EQ(window.calls.mid(1), (QStringList{"ShowMessage 0: The program will now terminate.", "EndProgram"}));
    EXPECT_EQ(EventsDat(), FixtureBytes("TruncatedLastRecord.DAT"));
    EXPECT_EQ(DataFiles(), QStringList{"Events.DAT"});
}

// In service mode nothing is shown. The same repair is logged as the Deleted line followed by the
// kept-as-bad line.
TEST_F(EventsFileCheck, BadLengthInTheMiddleInServiceMode)
{
    State().RunAsService = true;
    UseFixture("BadLengthInMiddle.DAT");
    EXPECT_FALSE(CheckEventsFile());
    EXPECT_EQ(window.calls, QStringList{"EndProgram"}) << "no message box in service mode";
    EXPECT_EQ(StoredIds(EventsDat()), std::vector<qint32>{1});
    EXPECT_EQ(folder.Read("Data/Events.BAD"), FixtureBytes("BadLengthInMiddle.DAT"));
    EXPECT_EQ(EventStoreLines(), (QStringList{Deleted, KeptAsBadLine()}));
}

// The record after the first at location 109 would end at 108 + 10001 = 10109, inside the
// 10217-byte file. The length alone is over the 10000 bound, and only the first record survives.
TEST_F(EventsFileCheck, RecordOver10000IsDamage)
{
    UseFixture("RecordOver10000.DAT");
    window.answers = {MsgBox::Yes};
    EXPECT_FALSE(CheckEventsFile());
    ASSERT_FALSE(window.calls.isEmpty());
    EXPECT_TRUE(window.calls[0].contains("It reports an object length of 10001 bytes at location 109 (total file "
                                         "length is 10217), object number 1."))
        << window.calls[0].toStdString();
    EXPECT_EQ(StoredIds(EventsDat()), std::vector<qint32>{1});
}

// Two 108-byte records end at 216, and the zero length field at 217 crops the file to them, so the
// wording warns of missing events rather than a purge.
TEST_F(EventsFileCheck, ZeroLengthCroppedInServiceModeAndAskedOtherwise)
{
    UseFixture("ZeroLength.DAT");
    window.answers = {MsgBox::Yes};
    EXPECT_FALSE(CheckEventsFile());
    EXPECT_EQ(window.calls,
              (QStringList{QString("ShowMessage %1: Problems with the Event.DAT file.\n\n"
                                   "It reports a zero length object at location 217 (total file length is 524), "
                                   "object number 2.\n\n"
                                   "If you proceed, events may be missing. Do you wish to proceed ?")
                               .arg(YesNoQuestion),
                           "ShowMessage 0: The file size was adjusted. The program will now terminate, please "
                           "restart it.",
                           "EndProgram"}));
    EXPECT_EQ(StoredIds(EventsDat()), (std::vector<qint32>{1, 2}));

    // Again in service mode: the older damaged file is kept beside the new one.
    State().RunAsService = true;
    UseFixture("ZeroLength.DAT");
    window.calls.clear();
    EXPECT_FALSE(CheckEventsFile());
    EXPECT_EQ(window.calls, QStringList{"EndProgram"});
    EXPECT_EQ(StoredIds(EventsDat()), (std::vector<qint32>{1, 2}));
    // The first run left Events.BAD, so this copy of the damaged file takes the next free name,
    // Events.BAD.1.
    EXPECT_EQ(DataFiles(), (QStringList{"Events.BAD", "Events.BAD.1", "Events.DAT"}));
    EXPECT_EQ(folder.Read("Data/Events.BAD.1"), FixtureBytes("ZeroLength.DAT"));
    EXPECT_TRUE(EventStoreLines().contains(Cropped));
}

// A zero length at location 1 crops everything. The file stays as an empty file, and the sound
// record after the zero field is lost with the rest.
TEST_F(EventsFileCheck, ZeroLengthFirstRecordLeavesAnEmptyFile)
{
    folder.Write("Data/Events.DAT", QByteArray(4, '\0') + Record(1));
    window.answers = {MsgBox::Yes};
    EXPECT_FALSE(CheckEventsFile());
    EXPECT_TRUE(QFile::exists(folder.File("Data/Events.DAT")));
    EXPECT_TRUE(EventsDat().isEmpty());
}

// Twelve records against a limit of ten leave eight: ids 1, 5 and 9 with status -1 are gone, as is
// id 2, the oldest of the others. The leftover Events.$$$ is removed too, and nothing is asked.
TEST_F(EventsFileCheck, MoreThanMaxAlarmsDropsTheOldestAndTheArchived)
{
    Config().MaxAlarms = 10;
    QByteArray bytes;
    for (qint32 id = 1; id <= 12; ++id)
        bytes += Record(id, id == 1 || id == 5 || id == 9 ? -1 : 0);
    folder.Write("Data/Events.DAT", bytes);
    folder.Write("Data/Events.$$$", "left by a failed rename");
    EXPECT_TRUE(CheckEventsFile());
    EXPECT_EQ(StoredIds(EventsDat()), (std::vector<qint32>{3, 4, 6, 7, 8, 10, 11, 12}));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(DataFiles(), QStringList{"Events.DAT"});

    // Within the limit the archived records stay until there are too many.
    EXPECT_TRUE(CheckEventsFile());
    EXPECT_EQ(StoredIds(EventsDat()), (std::vector<qint32>{3, 4, 6, 7, 8, 10, 11, 12}));
}

// A folder in place of the file makes the read fail. That is logged once, nothing is asked, and
// the check still returns true so the start continues.
TEST_F(EventsFileCheck, FileThatCannotBeReadIsLoggedAndTheStartGoesOn)
{
    QDir().mkpath(folder.File("Data/Events.DAT"));
    EXPECT_TRUE(CheckEventsFile());
    EXPECT_TRUE(window.calls.isEmpty());
    ASSERT_EQ(EventStoreLines().size(), 1);
    EXPECT_TRUE(EventStoreLines()[0].startsWith("1;" + GetText(EventStoreLog::ReadFailed)));
}

// A folder at Events.$$$ blocks writing the repaired copy. The load leaves Events.DAT and the
// folder as they were, does not end the program, and keeps the one sound record before the damage;
// one write-failed and one read-failed line are logged.
TEST_F(EventsFileCheck, RepairThatCannotWriteKeepsTheFileAndLoadsItsSoundRecords)
{
    UseFixture("BadLengthInMiddle.DAT");
    QDir().mkpath(folder.File("Data/Events.$$$"));
    window.answers = {MsgBox::Yes};
    EXPECT_TRUE(StoredEvents().Load());
    EXPECT_EQ(EventsDat(), FixtureBytes("BadLengthInMiddle.DAT"));
    EXPECT_FALSE(QFile::exists(folder.File("Data/Events.BAD")));
    EXPECT_FALSE(window.calls.contains("EndProgram"));
    ASSERT_EQ(EventStore().Alarms.size(), 1u);
    EXPECT_EQ(EventStore().Alarms[0]->m_AlarmId, 1);
    const QStringList lines = EventStoreLines();
    EXPECT_TRUE(lines.filter(GetText(EventStoreLog::WriteFailed)).size() == 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(GetText(EventStoreLog::ReadFailed)).size() == 1) << lines.join('\n').toStdString();
}

// position is where the scan stopped at a bad length field, counted from 1, and 0 when the file is
// sound; count is the number of sound records before that point.
struct ScanCase {
    const char* name;
    QByteArray bytes;
    EventsFileScan::Result result;
    qint32 count;
    qint64 position;
};

// Writes the value as four little-endian bytes; a negative length comes out in two's complement,
// so -94 is a large unsigned pattern with the high bit set.
QByteArray LengthField(qint32 length)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(length) >> (8 * i)) & 0xFF);
    return bytes;
}

// The scan reads only length fields. A single trailing byte is ignored, but two trailing zero
// bytes read as a zero length. A short field saying 94 at location 95 is a bad length, and so is a
// record one byte short, 10001, or a negative length. A length of 8 over four arbitrary bytes
// passes, since contents are never decoded.
TEST(EventsFileScan, LengthFieldsAlone)
{
    const QByteArray r = Record(1);  // 94 bytes
    const std::vector<ScanCase> cases = {
        {"Empty", QByteArray(), EventsFileScan::Sound, 0, 0},
        {"TwoRecords", r + r, EventsFileScan::Sound, 2, 0},
        {"OneStrayByteAtTheEnd", r + "x", EventsFileScan::Sound, 1, 0},
        {"TwoZeroBytesAtTheEnd", r + QByteArray(2, '\0'), EventsFileScan::ZeroLength, 1, 95},
        {"ShortLengthFieldAtTheEnd", r + QByteArray("\x5E\x00", 2), EventsFileScan::BadLength, 1, 95},
        {"RunsOneBytePastTheEnd", r + r.left(93), EventsFileScan::BadLength, 1, 95},
        {"Length10000", LengthField(10000) + QByteArray(9996, 'x'), EventsFileScan::Sound, 1, 0},
        {"Length10001", LengthField(10001) + QByteArray(9997, 'x'), EventsFileScan::BadLength, 0, 1},
        {"NegativeLength", r + LengthField(-94) + r, EventsFileScan::BadLength, 1, 95},
        {"ContentsNotLookedAt", LengthField(8) + QByteArray(4, 'x'), EventsFileScan::Sound, 1, 0},
    };
    for (const ScanCase& c : cases) {
        const EventsFileScan scan = ScanEventsFile(c.bytes);
        EXPECT_EQ(scan.result, c.result) << c.name;
        EXPECT_EQ(scan.count, c.count) << c.name;
        EXPECT_EQ(scan.position, c.position) << c.name;
    }
}

}  // namespace
