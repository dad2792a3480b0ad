// The comment window on a real shared folder: the log read, added to and written back, the
// conflict check, what saving and ending do to a stored event, and names that may not leave
// their folder.
#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "StoredEvents.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/CommentBox.h"
#include "dialogs/CommentLog.h"
#include "dialogs/DetailWindows.h"
#include "dialogs/ManualTransmission.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// A fixed time given to Clock::SetSource, so the comment headers and acknowledgement times compare
// as exact strings.
const QDateTime Now(QDate(2024, 5, 17), QTime(9, 15, 0));

// SetUp writes settings naming language 044 and loads it, so GetText gives the texts that headers
// and questions are compared against. It fixes the clock and turns comments and maps on. It also
// sets the small comment limit to 10 characters, which the red-text test relies on.
class CommentBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
        LoadLanguageFile();
        Clock::SetSource([] { return Now; });
        Config().CommentsEnabled = true;
        Config().MapsEnabled = true;
        Config().SmallCommentSize = 10;
    }
    void TearDown() override
    {
        // Closing all detail windows keeps one test's windows out of the next test's window count;
        // the empty function hands the clock back.
        DetailWindows::CloseAll();
        Clock::SetSource({});
    }

    // A stored event of translation Kdm, ID code 0042, at the start of the single event file.
    std::shared_ptr<cAlarm> StoredEvent(qint16 status)
    {
        // The time stamp is 8 h after midnight, which gives the "08:00:00" that headers show.
        // Writing at record 1 and setting m_FilePointer to 1 tie the object to that record, so
        // later saves change it instead of adding one; the tests read back exactly one event.
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_AlarmId = 7;
        alarm->m_Status = status;
        alarm->m_TimeStamp = DateValue::DateSerial(2024, 5, 17).AddSeconds(8 * 3600);
        alarm->m_TranslatedTypeCode = "Burglary";
        alarm->m_TranslationFile = "Kdm";
        alarm->m_IdCode = "0042";
        alarm->m_SmallComment = "seen";
        QFile file(folder.File("Data/Events.DAT"));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_GT(alarm->WriteToDisk(file, 1), 0);
        alarm->m_FilePointer = 1;
        alarm->m_IsStored = true;
        return alarm;
    }

    // The window as a list command opens it: the event (or none) and the list it was chosen in.
    CommentBox* Open(const QString& idCode, const std::shared_ptr<cAlarm>& alarm, int listView, bool editable = true)
    {
        // List view -1 means no list, 0 the unacknowledged list and 1 the acknowledged one, as the
        // tests use them. The comment key is the translation file and the ID code joined by "/".
        // The last open comment window is returned, or null if none opened.
        DispatchState& current = Dispatch();
        current.CurrentAlarm = alarm;
        current.CurrentTranslationFile = "Kdm";
        current.CurrentIDCode = idCode;
        current.CurrentCommentKey = "Kdm/" + idCode;
        current.CurrentTypeCode.clear();
        current.CurrentMapName = "plan.png/10/20";
        current.CurrentListView = listView;
        current.CurrentListItem = alarm ? alarm->ListKey() : QString();
        DetailWindows::ShowCommentBox(editable);
        return DetailWindows::OpenCommentWindows().isEmpty() ? nullptr
                                                             : DetailWindows::OpenCommentWindows().last().data();
    }

    static void Type(CommentBox* box, const QString& text)
    {
        // Moving to the end first appends the typed text after the new header, as a user typing
        // would.
        box->Text_Comments->moveCursor(QTextCursor::End);
        box->Text_Comments->insertPlainText(text);
    }

    TempDataFolder folder;
    FakeMainWindow window;
    FakeStationLink link;
};

TEST_F(CommentBoxTest, LogWrittenSavedAndReadBackByteForByte)
{
    // The old log holds Windows-1252 bytes (\xe9). The window must show them decoded, then an
    // empty line and a new header carrying Now and text 1054. Saving writes the old bytes
    // unchanged plus the typed text encoded back, with ü as \xfc, ending in CR LF.
    const QByteArray old = "2024-05-16 10:00:00 \r\nOld entry \xe9t\xe9\r\nline two\r\n";
    folder.Write("Comments/Kdm/0042.TXT", old);
    folder.Write("Information/Kdm/0042.TXT", "Bank, main door\r\n");
    CommentBox* box = Open("0042", nullptr, -1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text_Information->toPlainText(), "Bank, main door\n");
    const QString header = "2024-05-17 09:15:00 (" + GetText(1054) + ") \r\n";
    EXPECT_EQ(box->CommentText(), Ansi::Decode(old) + "\r\n" + header);
    EXPECT_FALSE(box->CommentChanged()) << "the load's own text is no change";

    Type(box, QString::fromUtf8("Key holder called, Müller"));
    box->Command_Save->click();
    const QByteArray written = folder.Read("Comments/Kdm/0042.TXT");
    EXPECT_EQ(written, old + "\r\n" + Ansi::Encode(header) + "Key holder called, M\xfcller\r\n");

    // A second window shows all of it, an empty line and its own header.
    CommentBox* again = Open("0042", nullptr, -1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CommentText(), Ansi::Decode(written) + "\r\n" + header);
    again->Command_Cancel->click();
    EXPECT_EQ(folder.Read("Comments/Kdm/0042.TXT"), written) << "cancel writes nothing";
}

TEST_F(CommentBoxTest, NoLogYetAndUnchangedLogIsNeverWritten)
{
    // With no log file the stored time stamp is zero and the header starts the text. Saving with
    // nothing typed creates no file, but opening has already made the Comments and Information
    // folders for Kdm.
    CommentBox* box = Open("0042", nullptr, -1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->m_CommentFileTimeStamp.IsZero());
    EXPECT_TRUE(box->CommentText().startsWith("2024-05-17")) << "no empty line before the header";
    box->Command_Save->click();
    EXPECT_FALSE(QFileInfo::exists(folder.File("Comments/Kdm/0042.TXT")));
    EXPECT_TRUE(QFileInfo(folder.File("Comments/Kdm")).isDir());
    EXPECT_TRUE(QFileInfo(folder.File("Information/Kdm")).isDir());
}

TEST_F(CommentBoxTest, LogChangedElsewhereAsksBeforeReplacing)
{
    folder.Write("Comments/Kdm/0042.TXT", "first\r\n");
    CommentBox* box = Open("0042", nullptr, -1);
    ASSERT_NE(box, nullptr);
    QFile other(folder.File("Comments/Kdm/0042.TXT"));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    // Moving the file's modification time an hour back makes it differ from the time the window
    // read, so the save treats the log as changed elsewhere and asks with text 1080.
    other.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    other.close();
    Type(box, "mine");

    // FakeMainWindow answers the next message boxes from this list.
    window.answers = {MsgBox::No};
    box->Command_Save->click();
    EXPECT_EQ(folder.Read("Comments/Kdm/0042.TXT"), "first\r\n");
    ASSERT_EQ(DetailWindows::OpenCommentWindows().size(), 1) << "No keeps the window and its text";
    EXPECT_TRUE(window.calls.last().contains(GetText(1080)));

    window.answers = {MsgBox::Yes};
    box->Command_Save->click();
    EXPECT_TRUE(folder.Read("Comments/Kdm/0042.TXT").endsWith("mine\r\n"));
}

TEST_F(CommentBoxTest, SavingFromTheUnackedListMarksTheStoredEvent)
{
    struct Row { qint16 status; qint16 saved; };
    // Saving from list 0 turns New into NewWithComment and WaitingForReset into
    // WaitingForResetWithComment, while ResetOrClosed stays. Each save stores the small comment
    // and flags the unacknowledged list as changed.
    for (const Row& row : {Row{EventStatus::New, EventStatus::NewWithComment},
                           Row{EventStatus::WaitingForReset, EventStatus::WaitingForResetWithComment},
                           Row{EventStatus::ResetOrClosed, EventStatus::ResetOrClosed}}) {
        const std::shared_ptr<cAlarm> alarm = StoredEvent(row.status);
        CommentBox* box = Open("0042", alarm, 0);
        ASSERT_NE(box, nullptr);
        // For a stored event the header carries the event's time and its translated type in angle
        // brackets.
        EXPECT_TRUE(box->CommentText().contains("2024-05-17 08:00:00)\r\n<Burglary>\r\n"));
        EXPECT_TRUE(box->Command_EndAlarm->isEnabled());
        box->Text_SmallComment->setText("called");
        box->Command_Save->click();
        const QList<cAlarm> stored = StoredEvents(folder.File("Data/Events.DAT"));
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].m_Status, row.saved) << row.status;
        EXPECT_EQ(stored[0].m_SmallComment, "called");
        EXPECT_TRUE(State().UnackedListChanged);
    }
}

TEST_F(CommentBoxTest, FromTheAckedListNothingEndsAndTheStatusStays)
{
    const std::shared_ptr<cAlarm> alarm = StoredEvent(EventStatus::New);
    // From list 1, the acknowledged list, End is disabled and saving leaves the status as it was.
    CommentBox* box = Open("0042", alarm, 1);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->Command_EndAlarm->isEnabled());
    box->Command_Save->click();
    EXPECT_EQ(StoredEvents(folder.File("Data/Events.DAT")).value(0).m_Status, EventStatus::New);
}

TEST_F(CommentBoxTest, EndingTheAlarmAcknowledgesTheStoredEvent)
{
    const std::shared_ptr<cAlarm> alarm = StoredEvent(EventStatus::WaitingForReset);
    Dispatch().CurrentListItem = alarm->ListKey();
    CommentBox* box = Open("0042", alarm, 0);
    ASSERT_NE(box, nullptr);

    // Answering No to the end question leaves the stored status and the window as they were.
    window.answers = {MsgBox::No};
    box->Command_EndAlarm->click();
    EXPECT_EQ(StoredEvents(folder.File("Data/Events.DAT")).value(0).m_Status, EventStatus::WaitingForReset);
    EXPECT_TRUE(box->isEnabled());

    Type(box, "done");
    box->Text_SmallComment->setText("ended");
    window.calls.clear();
    window.answers = {MsgBox::Yes};
    // Answering Yes saves the log and small comment, marks the event Acknowledged at Now, clears
    // the main window's current row and closes the window. The main window hears the event's
    // change immediately followed by RenumberEventLists.
    box->Command_EndAlarm->click();
    const cAlarm stored = StoredEvents(folder.File("Data/Events.DAT")).value(0);
    EXPECT_EQ(stored.m_Status, EventStatus::Acknowledged);
    EXPECT_EQ(stored.m_AckedTime, DateValue::FromDateTime(Now));
    EXPECT_EQ(stored.m_SmallComment, "ended");
    EXPECT_TRUE(folder.Read("Comments/Kdm/0042.TXT").endsWith("done\r\n"));
    EXPECT_TRUE(Dispatch().CurrentListItem.isEmpty()) << "the main window's current row was this event's";
    EXPECT_TRUE(DetailWindows::OpenCommentWindows().isEmpty());
    const qsizetype ended = window.calls.indexOf("Changed K1 2>5");
    ASSERT_GE(ended, 0) << window.calls.join(" | ").toStdString();
    EXPECT_EQ(window.calls.value(ended + 1), "RenumberEventLists");
}

TEST_F(CommentBoxTest, HostileIdCodeOpensNothingOutsideItsFolder)
{
    folder.Write("x.TXT", "outside\r\n");
    folder.Write("Comments/x.TXT", "outside\r\n");
    // Each of these ID codes climbs out of its folder or is empty. The window still opens but gets
    // no comment file name, so nothing outside is read or written; the save's message is answered
    // OK, and the system log must gain text 5671.
    for (const QString idCode : {"../x", "..", "a/../../x", ""}) {
        CommentBox* box = Open(idCode, nullptr, -1);
        ASSERT_NE(box, nullptr) << idCode.toStdString();
        EXPECT_FALSE(box->CommentText().contains("outside")) << idCode.toStdString();
        EXPECT_TRUE(box->m_CommentFileName.isEmpty()) << idCode.toStdString();
        Type(box, "mine");
        window.answers = {MsgBox::Ok};
        box->Command_Save->click();
        box->close();
    }
    EXPECT_EQ(folder.Read("x.TXT"), "outside\r\n");
    EXPECT_EQ(folder.Read("Comments/x.TXT"), "outside\r\n");
    EXPECT_TRUE(SysLogEntries().join('\n').contains(GetText(5671)));
}

TEST_F(CommentBoxTest, IdCodeWithSlashNamesASubfolder)
{
    // The file sits under KDM/SITE with a lower-case extension, while the window asks for Kdm and
    // site/0042.
    folder.Write("Comments/KDM/SITE/0042.txt", "found\r\n");
    CommentBox* box = Open("site/0042", nullptr, -1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->CommentText().startsWith("found\r\n")) << "names found without regard to case";
}

TEST_F(CommentBoxTest, ReadOnlyWindowAndOneWindowPerObject)
{
    // Opened read-only, the comment text cannot be edited and Save is disabled. A second Open for
    // the same ID reuses that window, and a different ID opens a second one.
    CommentBox* box = Open("0042", nullptr, -1, false);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Text_Comments->isReadOnly());
    EXPECT_FALSE(box->Command_Save->isEnabled());
    Open("0042", nullptr, -1);
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 1);
    Open("0043", nullptr, -1);
    EXPECT_EQ(DetailWindows::OpenCommentWindows().size(), 2);
}

TEST_F(CommentBoxTest, SmallCommentTurnsRedWhenTooLong)
{
    CommentBox* box = Open("0042", StoredEvent(EventStatus::New), 0);
    ASSERT_NE(box, nullptr);
    // Ten characters, the limit set in SetUp, leave the style empty; the eleventh sets a style
    // sheet.
    box->Text_SmallComment->setText("0123456789");
    EXPECT_TRUE(box->Text_SmallComment->styleSheet().isEmpty());
    box->Text_SmallComment->setText("0123456789x");
    EXPECT_FALSE(box->Text_SmallComment->styleSheet().isEmpty());
}

TEST_F(CommentBoxTest, ReceiversAndTheMessageForCorvane)
{
    // Only the Receivers section counts. Comment and blank lines are skipped and names are
    // trimmed. Anything from the first "=" on is dropped, so "C=1=2" gives C, and a line without
    // "=" is kept whole.
    folder.Write("Settings/CorvaneReceivers.INI",
                 "[Other]\r\nX=1\r\n[Receivers]\r\n;comment\r\n\r\n  Desk A = 12\r\nDesk B\r\nC=1=2\r\n");
    EXPECT_EQ(ManualTransmission::ReceiverNames(), QStringList({"Desk A", "Desk B", "C"}));

    cAlarm alarm;
    alarm.m_AlarmCodeToStore = "E130";
    alarm.m_ProtocolType = "SIA";
    alarm.m_TranslatedPrio = "1";
    alarm.m_TranslatedTypeCode = "Bur|glary";
    alarm.m_TranslatedIDCode = "Bank";
    alarm.m_SmallComment = "stored";
    // The bracketed names are filled from the alarm's fields. The typed small comment replaces the
    // stored one in the message only, and the "|" inside the type is passed on as it stands.
    Config().ManualTransmissionFormat = "[AlarmCodeToStore] [ProtocolType] [TrPrio] [TrTypeCode] [TrIDCode] [SmallComment]";
    EXPECT_EQ(ManualTransmission::ReceiverMessage("Desk A", alarm, "typed"),
              "3||||||Desk A|E130 SIA 1 Bur|glary Bank typed\n");
    EXPECT_EQ(alarm.m_SmallComment, "stored");
}

TEST_F(CommentBoxTest, Screenshot)
{
    // Manual transmission and type code info are turned on so the screenshot shows those parts of
    // the window for a person to look at.
    Config().ManualTransmission = true;
    Config().ViewTypeCodeInfo = true;
    folder.Write("Information/Kdm/0042.TXT", "Bank, main door\r\nKey holder: 555 0100\r\n");
    folder.Write("Comments/Kdm/0042.TXT", "2024-05-16 10:00:00 \r\nPatrol sent\r\n");
    CommentBox* box = Open("0042", StoredEvent(EventStatus::New), 0);
    ASSERT_NE(box, nullptr);
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(shots);
    EXPECT_TRUE(box->grab().save(shots + "CommentBox.png"));
}

}  // namespace
