/*
 * Tests how an event's record reaches the disk: appended to the single event file and read back in
 * order, written at the start of its own file when events are single files, rewritten in place at
 * its stored length, cut when too long, deleted when archived, and written as a line to the
 * archive text file. The fixture gives each test a temporary data folder and a fake station link;
 * positions in the event file count from 1, so an empty file takes its first record at 1.
 */
#include "core/events/cAlarm.h"

#include "FakeStationLink.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/events/EventRecord.h"
#include "core/log/EventStoreLog.h"
#include "core/text/LanguageTexts.h"
#include "core/calls/StationLinkCalls.h"
#include "core/settings/StationState.h"
#include "platform/Ansi.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A fixed time, 08:30 on the given day with arrival two seconds later, keeps records the same for
// each test; the code sets the record's length.
cAlarm Event(qint32 id, const QString& code = "E1")
{
    cAlarm alarm;
    alarm.m_AlarmId = id;
    alarm.m_AlarmCodeToStore = code;
    alarm.m_TimeStamp = DateValue::DateSerial(2024, 5, 17).AddSeconds(8 * 3600 + 30 * 60);
    alarm.m_ArrivedTime = alarm.m_TimeStamp.AddSeconds(2);
    return alarm;
}

// True when any system log entry holds the given text.
bool Logged(EventStoreLog::Text text)
{
    for (const QString& entry : SysLogEntries()) {
        if (entry.contains(GetText(text)))
            return true;
    }
    return false;
}

class EventRecordFiles : public ::testing::Test {
protected:
    QString EventsDat() const { return folder.File("Data/Events.DAT"); }

    // Appends events to the single event file as the new-alarm dispatch does.
    void Append(cAlarm& alarm)
    {
        QFile file(EventsDat());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Writing at the file's size plus one appends; a result above zero is success.
        ASSERT_GT(alarm.WriteToDisk(file, file.size() + 1), 0);
    }

    TempDataFolder folder;
    FakeStationLink link;
};

TEST_F(EventRecordFiles, WrittenRecordsReadBackInSequence)
{
    // The small comment takes a fixed width of ten in each record written here.
    Config().SmallCommentSize = 10;
    cAlarm first = Event(1);
    cAlarm second = Event(2, QString::fromUtf8("Tür offen"));
    second.m_SmallComment = "checked";
    Append(first);
    Append(second);
    EXPECT_EQ(first.m_FilePointer, 1);
    // "E1" takes two bytes, so the first record is 94 + 2 + 10 = 106 bytes and the second starts
    // at 1 + 106 = 107.
    EXPECT_EQ(second.m_FilePointer, 1 + 94 + 2 + 10);
    EXPECT_TRUE(first.m_IsStored);

    QFile file(EventsDat());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    cAlarm read;
    // The read returns the record's length and leaves the file just behind it, at 0-based offset
    // 106.
    EXPECT_EQ(read.ReadFromDisk(file, 1), 94 + 2 + 10);
    EXPECT_EQ(file.pos(), second.m_FilePointer - 1) << "the next read starts at the next record";
    // "Tür offen" takes nine bytes, one per character, so this record is 94 + 9 + 10.
    EXPECT_EQ(read.ReadFromDisk(file, file.pos() + 1), 94 + 9 + 10);
    EXPECT_EQ(read.m_FilePointer, second.m_FilePointer);
    EXPECT_EQ(read.m_AlarmCodeToStore, QString::fromUtf8("Tür offen"));
    EXPECT_EQ(read.m_SmallComment, "checked");
    // An unset user is read back as three spaces.
    EXPECT_EQ(read.m_User, "   ");
    // Reading does not set m_IsStored; only the write above did.
    EXPECT_FALSE(read.m_IsStored);
    EXPECT_TRUE(file.atEnd());

    QString error;
    // Twenty bytes before the end cannot hold a record, so the read gives -1 and an error text.
    EXPECT_EQ(read.ReadFromDisk(file, file.size() - 20, &error), -1);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(EventRecordFiles, OneFilePerEventWritesAtTheStartAndKeepsTheNumber)
{
    Config().StoreEventsAsSingleFiles = true;
    cAlarm alarm = Event(7);
    alarm.m_FilePointer = 4711;
    QFile file(folder.File("Data/scratch"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(QByteArray(300, 'x'));
    // In single-file mode the record goes to the file's start whatever the position, and the event
    // keeps its own number.
    EXPECT_EQ(alarm.WriteToDisk(file, 200), 96);
    EXPECT_EQ(alarm.m_FilePointer, 4711);
    cAlarm read;
    // The 300 bytes of 'x' behind the record do not change the length read.
    EXPECT_EQ(read.ReadFromDisk(file, 1), 96) << "bytes left over behind the record are ignored";
    EXPECT_EQ(read.m_AlarmId, 7);
}

// Writing a record passes nothing on: the link follows the event owner, not the file.
TEST_F(EventRecordFiles, ServerStoresWithoutSending)
{
    // A network server writing its own event file still sends nothing over the link.
    State().IsNetworkServer = true;
    Config().StoreEventsAsSingleFiles = true;
    QDir().mkpath(folder.File("Data/Events"));
    cAlarm alarm = Event(9);
    alarm.m_FilePointer = 42;
    EXPECT_TRUE(alarm.UpdateToDisk());
    EXPECT_TRUE(link.calls.isEmpty());
    // The number 42 makes the name A0000042.eve, zero-filled to seven digits.
    EXPECT_EQ(folder.Read("Data/Events/A0000042.eve"), EventRecord::Encode(alarm, 0).bytes);
}

TEST_F(EventRecordFiles, EventFileRewrittenUnderItsOwnSpellingAndDeletedWhenArchived)
{
    Config().StoreEventsAsSingleFiles = true;
    // A file already there in upper case: the rewrite uses that name and makes no second file.
    folder.Write("Data/Events/A0000042.EVE", QByteArray(500, 'x'));
    cAlarm alarm = Event(9);
    alarm.m_FilePointer = 42;
    alarm.m_Status = 5;
    EXPECT_TRUE(alarm.UpdateToDisk());
    EXPECT_EQ(QDir(folder.File("Data/Events")).entryList(QDir::Files), QStringList{"A0000042.EVE"});
    // Only the first 96 bytes are the record; the rest of the old 500 bytes are not checked.
    EXPECT_EQ(folder.Read("Data/Events/A0000042.EVE").left(96), EventRecord::Encode(alarm, 0).bytes);

    // Status -1 deletes the event's file, and a second call with no file still succeeds.
    alarm.m_Status = -1;
    EXPECT_TRUE(alarm.UpdateToDisk());
    EXPECT_TRUE(QDir(folder.File("Data/Events")).isEmpty());
    EXPECT_TRUE(alarm.UpdateToDisk()) << "a file that is not there is no error";
}

TEST_F(EventRecordFiles, SingleFileRewriteKeepsTheStoredLength)
{
    Config().SmallCommentSize = 10;
    cAlarm first = Event(1);
    cAlarm middle = Event(2);
    cAlarm last = Event(3);
    Append(first);
    Append(middle);
    Append(last);
    const QByteArray before = folder.Read("Data/Events.DAT");

    // Widths 0, 128 and 10 are tried; each rewrite keeps the width the record was stored with, not
    // the current setting.
    for (qint16 width : {0, 128, 10}) {
        Config().SmallCommentSize = width;
        middle.m_Status = 5;
        middle.m_AckedTime = middle.m_TimeStamp.AddSeconds(60);
        middle.m_SmallComment = "a comment longer than ten characters";
        EXPECT_TRUE(middle.UpdateToDisk()) << width;
        const QByteArray after = folder.Read("Data/Events.DAT");
        EXPECT_EQ(after.size(), before.size()) << width;
        // Bytes before the middle record and from the last record on stay as they were, so the
        // rewrite kept its length.
        EXPECT_EQ(after.left(middle.m_FilePointer - 1), before.left(middle.m_FilePointer - 1)) << width;
        EXPECT_EQ(after.mid(last.m_FilePointer - 1), before.mid(last.m_FilePointer - 1)) << width;

        QFile file(EventsDat());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        cAlarm read;
        read.ReadFromDisk(file, middle.m_FilePointer);
        EXPECT_EQ(read.m_Status, 5);
        EXPECT_EQ(read.m_AckedTime, middle.m_AckedTime);
        // The comment comes back cut to the stored width of ten.
        EXPECT_EQ(read.m_SmallComment, "a comment") << "cut to the width it was stored with";
    }

    // A record whose texts changed length is not written over its neighbour.
    middle.m_ExtraText = "grown";
    // A longer extra text changes the record's length, so it is not written, the following record
    // stays intact, and NotRewritten is logged.
    EXPECT_FALSE(middle.UpdateToDisk());
    EXPECT_EQ(folder.Read("Data/Events.DAT").mid(last.m_FilePointer - 1), before.mid(last.m_FilePointer - 1));
    EXPECT_TRUE(Logged(EventStoreLog::NotRewritten));
}

TEST_F(EventRecordFiles, SingleFileRewriteWithoutItsRecordWritesNothing)
{
    cAlarm alarm = Event(1);
    alarm.m_FilePointer = 1;
    // With no event file the rewrite fails and creates none.
    EXPECT_FALSE(alarm.UpdateToDisk()) << "no events file";
    EXPECT_FALSE(QFile::exists(EventsDat()));

    folder.Write("Data/Events.DAT", QByteArray(50, '\0'));
    // Nothing to read there: the length field is read from no bytes at all.
    for (const qint32 position : {51, 1000}) {
        alarm.m_FilePointer = position;
        EXPECT_FALSE(alarm.UpdateToDisk()) << "at or past the end " << position;
    }
    EXPECT_EQ(folder.Read("Data/Events.DAT"), QByteArray(50, '\0'));
    EXPECT_TRUE(Logged(EventStoreLog::WriteFailed));
    EXPECT_TRUE(Logged(EventStoreLog::NotRewritten));
}

TEST_F(EventRecordFiles, OverlongRecordIsCutAndLoggedOnce)
{
    cAlarm alarm = Event(77);
    alarm.m_ObjectInformation = QString(12000, u'i');
    Append(alarm);
    // A 12000-character text makes the record longer than EventRecord::MaxLength, so the appended
    // file holds exactly that many bytes.
    EXPECT_EQ(folder.Read("Data/Events.DAT").size(), EventRecord::MaxLength);
    alarm.m_Status = 5;
    EXPECT_TRUE(alarm.UpdateToDisk());
    int cutLines = 0;
    for (const QString& entry : SysLogEntries())
        cutLines += entry == "3;" + GetText(EventStoreLog::TextsCut) + " 77";
    // Though the append and the rewrite both cut, the TextsCut line with event id 77 appears once.
    EXPECT_EQ(cutLines, 1);
    EXPECT_EQ(alarm.m_ObjectInformation.size(), 12000) << "the event in memory keeps its text";
}

TEST_F(EventRecordFiles, ArchiveLineHasThirtyOneFieldsOnOneLine)
{
    cAlarm alarm;
    alarm.m_Status = 5;
    alarm.m_Repeated = true;
    alarm.m_TimeStamp = DateValue::DateSerial(2024, 5, 17).AddSeconds(8 * 3600 + 30 * 60 + 5);
    alarm.m_ArrivedTime = DateValue::DateSerial(2024, 5, 18);
    alarm.m_AlarmCodeToStore = "S1";
    alarm.m_AlarmCode = "C";
    alarm.m_ExtraText = "line one\r\nline two";
    alarm.m_ProtocolType = "SIA";
    alarm.m_TranslatedPrio = "1";
    alarm.m_TranslatedTypeCode = "Fire";
    alarm.m_TranslatedIDCode = QString::fromUtf8("Büro");
    alarm.m_TranslatedMapName = "M";
    alarm.m_TranslationFile = "T";
    alarm.m_ResetTypeCode = "R";
    alarm.m_Prio = "2";
    alarm.m_TypeCode = "BA";
    alarm.m_IdCode = "1234";
    alarm.m_SIAStatus = "st";
    alarm.m_SIAAddress = "001";
    alarm.m_SIAModifier = "mo";
    alarm.m_User = "Ale";
    alarm.m_SentToCorvane = false;
    alarm.m_SmallComment = "a;b";
    alarm.m_Originator = "O";
    alarm.m_PortDescription = "P";
    alarm.m_Customer = "Cu";
    alarm.m_LineCardNumber = "3";
    alarm.m_AlarmId = 17;
    alarm.m_ResetIdCode = "RI";
    alarm.m_ObjectInformation = "info\n";
    // Two archive writes append the same line twice.
    ASSERT_TRUE(alarm.ArchiveToFile());
    ASSERT_TRUE(alarm.ArchiveToFile());
    // Fields are joined by ';'; the CR LF in the extra text becomes two spaces, the line feed in
    // the object text one space, the ';' inside the comment is written as it is, and "Büro" is the
    // single byte 0xFC.
    const QByteArray line = "5;-1;2024-05-17 08:30:05;00:00:00;2024-05-18;S1;C;line one  line two;SIA;1;Fire;"
                            "B\xFCro;M;T;R;2;BA;1234;st;001;mo;Ale;0;a;b;O;P;Cu;3;17;RI;info ;\r\n";
    EXPECT_EQ(folder.Read("Data/Archive.TXT"), line + line);
}

TEST_F(EventRecordFiles, ArchiveThatCannotBeWrittenIsLogged)
{
    // Without the Data folder the archive cannot be written, so the call fails and ArchiveFailed
    // is logged.
    QDir(folder.File("Data")).removeRecursively();
    EXPECT_FALSE(Event(1).ArchiveToFile());
    EXPECT_TRUE(Logged(EventStoreLog::ArchiveFailed));
}

}  // namespace
