/*
 * Builds and runs one comment window. Form_Load copies the current event from DispatchState and
 * works out the object's files with CommentFilePaths. It fills the information boxes through
 * ObjectFiles, fills the comment box through a CommentLog, and then appends a CommentEntryHeader
 * for the new entry. The buttons save the log and small comment, acknowledge the event, send it to
 * a receiver, open its map or print. Saving goes through WriteChangedLog, which touches the file
 * only when the comment box was edited after loading and decides whether the window may close.
 */
#include "dialogs/CommentBox.h"

#include "core/calls/MainWindowCalls.h"
#include "core/calls/StationLinkCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventOwner.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/CommentEntryHeader.h"
#include "dialogs/CommentEventChanges.h"
#include "dialogs/CommentFilePaths.h"
#include "dialogs/CommentLog.h"
#include "dialogs/CommentPrintout.h"
#include "dialogs/DetailWindows.h"
#include "dialogs/FormPositions.h"
#include "dialogs/ManualTransmission.h"
#include "dialogs/ObjectFiles.h"
#include "platform/Clock.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

const QString FormName = QStringLiteral("CommentBox");
constexpr qint32 EndAlarmQuestion = 1053;
constexpr qint32 OverwriteQuestion = 1080;
constexpr qint32 CommentMapCaptionText = 1503;
constexpr qint32 UnreadLogText = 5673;
constexpr qint32 LogNotWrittenText = 5674;
constexpr int QuestionYesNo = MsgBox::YesNo | MsgBox::Question;
// Inside size in twips, 15 a pixel.
constexpr int InitialWidth = 8280 / 15;
// Integer division: 8280 / 15 gives 552 and 4830 / 15 gives 322 pixels.
constexpr int InitialHeight = 4830 / 15;

// A label caption is the language text followed by a colon.
QString LabelCaption(qint32 number)
{
    return GetText(number) + u':';
}

}  // namespace

// Form_Load runs inside the constructor, so the current values in DispatchState must already name
// this window's object when it is created. WA_DeleteOnClose frees the window on close, which is
// why DetailWindows holds it through a QPointer.
CommentBox::CommentBox(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(FormName);
    BuildControls();
    resize(InitialWidth, InitialHeight);
    Form_Load();
}

CommentBox::~CommentBox() = default;

// Every control is parented to this window and placed in a two-column grid, with captions on the
// left and boxes on the right. The buttons share one row across both columns.
void CommentBox::BuildControls()
{
    Text_Information = new QPlainTextEdit(this);
    Text_TypeCodeInfo = new QPlainTextEdit(this);
    Text_Comments = new QPlainTextEdit(this);
    // With no wrapping, each log line stays on one line in its box.
    for (QPlainTextEdit* box : {Text_Information, Text_TypeCodeInfo, Text_Comments})
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_Information->setReadOnly(true);
    Text_TypeCodeInfo->setReadOnly(true);
    Text_SmallComment = new QLineEdit(this);
    Label_Information = new QLabel(this);
    Label_TypeCodeInfo = new QLabel(this);
    Label_Comments = new QLabel(this);
    Label_SmallComment = new QLabel(this);
    Label_SendToCorvane = new QLabel(this);
    Combo_Receivers = new QComboBox(this);
    Command_Send = new QPushButton(this);
    Command_Cancel = new QPushButton(this);
    Command_Save = new QPushButton(this);
    Command_EndAlarm = new QPushButton(this);
    Command_PrintInfo = new QPushButton(this);
    Command_PrintLog = new QPushButton(this);
    Command_Map = new QPushButton(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label_Information, 0, 0, Qt::AlignTop);
    grid->addWidget(Text_Information, 0, 1);
    grid->addWidget(Label_TypeCodeInfo, 1, 0, Qt::AlignTop);
    grid->addWidget(Text_TypeCodeInfo, 1, 1);
    grid->addWidget(Label_Comments, 2, 0, Qt::AlignTop);
    grid->addWidget(Text_Comments, 2, 1);
    // Only the comments row takes extra height when the window grows.
    grid->setRowStretch(2, 1);
    grid->addWidget(Label_SmallComment, 3, 0);
    grid->addWidget(Text_SmallComment, 3, 1);
    auto* receiverRow = new QHBoxLayout;
    receiverRow->addWidget(Combo_Receivers, 1);
    receiverRow->addWidget(Command_Send);
    grid->addWidget(Label_SendToCorvane, 4, 0);
    grid->addLayout(receiverRow, 4, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Command_Cancel, Command_Save, Command_EndAlarm, Command_PrintInfo, Command_PrintLog, Command_Map})
        buttons->addWidget(button);
    buttons->addStretch(1);
    grid->addLayout(buttons, 5, 0, 1, 2);

    // Edits made while Form_Load fills the box are not counted. Opening and closing the window
    // without typing therefore writes nothing.
    connect(Text_Comments, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_commentChanged = true;
    });
    connect(Text_SmallComment, &QLineEdit::textChanged, this, [this] { Text_SmallComment_Change(); });
    connect(Command_Save, &QPushButton::clicked, this, [this] { Command_Save_Click(); });
    connect(Command_Cancel, &QPushButton::clicked, this, [this] { Command_Cancel_Click(); });
    connect(Command_EndAlarm, &QPushButton::clicked, this, [this] { Command_EndAlarm_Click(); });
    connect(Command_Send, &QPushButton::clicked, this, [this] { Command_Send_Click(); });
    connect(Command_Map, &QPushButton::clicked, this, [this] { Command_Map_Click(); });
    connect(Command_PrintInfo, &QPushButton::clicked, this, [this] { Command_PrintInfo_Click(); });
    connect(Command_PrintLog, &QPushButton::clicked, this, [this] { Command_PrintLog_Click(); });
}

// The files use CR LF and the box holds only LF, so "a\r\nb\r\n" is shown as "a\nb\n".
void CommentBox::SetBoxText(QPlainTextEdit* box, const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(shown);
}

// This reverses SetBoxText, turning each LF back into CR LF, so saved and printed text keeps the
// file's line ends.
QString CommentBox::BoxText(const QPlainTextEdit* box)
{
    QString text = box->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString CommentBox::CommentText() const
{
    return BoxText(Text_Comments);
}

void CommentBox::Form_Load()
{
    // While m_loading is set, the textChanged handler does not mark the log as changed.
    m_loading = true;
    // This window is not yet in the map, because ShowCommentBox inserts it after construction. The
    // count is therefore the number of other open windows. Only a window opened when no other was
    // open saves its position on close.
    const int otherWindows = int(DetailWindows::OpenCommentWindows().size());
    RestoreFormPosition(*this, otherWindows);
    m_LoadedLocationFromRegistry = otherWindows == 0;

    const DispatchState& current = Dispatch();
    const ConfigValues& config = Config();
    // These are copies of the current event. m_Alarm is weak, so the event may be gone by the time
    // a button is pressed, and each handler locks it again.
    m_TranslationPointer = current.CurrentCommentKey;
    m_TypeCode = current.CurrentTypeCode;
    m_MapName = current.CurrentMapName;
    m_Alarm = current.CurrentAlarm;
    m_ListObject = current.CurrentListView;
    m_ListItem = current.CurrentListItem;

    // A refused key leaves every path empty. readInto then skips the boxes, and the CommentLog
    // gets an empty path, which Load treats as unreadable so Save refuses.
    ObjectFiles& files = StationObjectFiles();
    const CommentFilePaths paths =
        CommentFilePaths::ForObject(m_TranslationPointer, m_TypeCode, config.ViewTypeCodeInfo);
    // A missing path or a read that is not Done leaves the box empty. The text passes through
    // CommentLog::BoxText, so a lone CR also ends a line.
    auto readInto = [&files](QPlainTextEdit* box, const QString& path) {
        QByteArray bytes;
        if (!path.isEmpty() && files.Read(path, bytes) == ObjectFiles::Result::Done)
            SetBoxText(box, CommentLog::BoxText(bytes));
    };
    // Folders are made only for an accepted key.
    if (paths.Allowed) {
        files.MakeFolder(paths.InformationFolder);
        files.MakeFolder(paths.CommentsFolder);
    }
    readInto(Text_Information, paths.ObjectInformationFile);
    if (config.ViewTypeCodeInfo)
        readInto(Text_TypeCodeInfo, paths.TypeCodeInformationFile);
    // The title is the key, or the key, "/" and the type code when type code information is shown.
    setWindowTitle(config.ViewTypeCodeInfo ? m_TranslationPointer + u'/' + m_TypeCode : m_TranslationPointer);

    Label_Information->setText(LabelCaption(1407));
    Label_TypeCodeInfo->setText(LabelCaption(1408));
    Label_Comments->setText(LabelCaption(1409));
    Label_SmallComment->setText(LabelCaption(1406));
    Label_SendToCorvane->setText(LabelCaption(1410));
    Command_Send->setText(GetText(1411));
    Command_Cancel->setText(GetText(1400));
    Command_Save->setText(GetText(1401));
    Command_PrintInfo->setText(GetText(1402));
    Command_PrintLog->setText(GetText(1403));
    Command_Map->setText(GetText(1404));
    Command_EndAlarm->setText(GetText(1405));
    Command_PrintInfo->setVisible(config.CommentsEnabled);
    Command_PrintLog->setVisible(config.CommentsEnabled);
    Command_Map->setVisible(config.MapsEnabled);

    m_CommentFileName = paths.CommentFile;
    m_log = std::make_unique<CommentLog>(files, m_CommentFileName);
    QString log = m_log->Load();
    m_CommentFileTimeStamp = m_log->LoadedTimeStamp();
    // A non-empty log already ends in CR LF, so the extra CR LF leaves an empty line between the
    // old entries and the new header. An empty log starts directly with the header.
    if (!log.isEmpty())
        log += QStringLiteral("\r\n");
    const std::shared_ptr<const cAlarm> alarm = m_Alarm.lock();
    if (alarm)
        Text_SmallComment->setText(alarm->m_SmallComment);
    // A zero m_ListObject means the window was opened from the unacknowledged list; anything else
    // marks the entry as a later addition. With no live event, the header has no event part.
    log += CommentEntryHeader(Clock::Now(), StationLink().LoggedInUserSignature(), alarm.get(), m_ListObject == 0);
    SetBoxText(Text_Comments, log);
    Text_Comments->moveCursor(QTextCursor::End);

    // The printer font is reread from the settings each time a window opens.
    CommentPrintout::ApplyPrinterFont();

    // Editability comes from the flag that ShowCommentBox set just before creating this window.
    Text_Comments->setReadOnly(!DetailWindows::CommentsEditable());
    Command_Save->setEnabled(DetailWindows::CommentsEditable());
    Text_TypeCodeInfo->setVisible(config.ViewTypeCodeInfo);
    Label_TypeCodeInfo->setVisible(config.ViewTypeCodeInfo);
    // A SmallCommentSize of zero or less hides the small comment altogether.
    Text_SmallComment->setVisible(config.SmallCommentSize > 0);
    Label_SmallComment->setVisible(config.SmallCommentSize > 0);
    Label_SendToCorvane->setVisible(config.ManualTransmission);
    Combo_Receivers->setVisible(config.ManualTransmission);
    Command_Send->setVisible(config.ManualTransmission);
    // Loading ends here, and from now on edits of the comments box count as changes.
    m_loading = false;

    // Ending is possible only for a live event opened from the unacknowledged list.
    Command_EndAlarm->setEnabled(alarm && m_ListObject == 0);
    Command_Map->setEnabled(!m_MapName.isEmpty());
    Combo_Receivers->addItems(ManualTransmission::ReceiverNames());
    // No receiver is chosen at first, so Send does nothing until one is picked.
    Combo_Receivers->setCurrentIndex(-1);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Only the first show puts focus in the comments box with the cursor at the end. Later shows leave
// focus and cursor as the operator left them.
void CommentBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Text_Comments->setFocus();
    Text_Comments->moveCursor(QTextCursor::End);
}

void CommentBox::Text_SmallComment_Change()
{
    // Length is counted in QString units against SmallCommentSize. With a size of 10, an
    // 11-character text turns the box red, but the text is never cut.
    const bool tooLong = Text_SmallComment->text().size() > Config().SmallCommentSize;
    Text_SmallComment->setStyleSheet(tooLong ? QStringLiteral("QLineEdit { background-color: #ff0000; }") : QString());
}

// An unchanged log returns true without touching the file. Declined returns false silently,
// leaving the operator to decide again. Refused (the file was unreadable at load) and Failed (the
// write went wrong) are written to the system log with the key, shown to the operator, and return
// false.
bool CommentBox::WriteChangedLog(bool checkConflict)
{
    if (!m_commentChanged)
        return true;
    // Save calls the question only when checkConflict is set and the file's date-time has changed
    // since the load.
    const CommentLog::SaveResult result = m_log->Save(CommentText(), checkConflict, [] {
        return MainWindow().ShowMessage(GetText(OverwriteQuestion), QuestionYesNo) == MsgBox::Yes;
    });
    // The stamp is taken after every attempt, so the window's copy always matches the log's.
    m_CommentFileTimeStamp = m_log->LoadedTimeStamp();
    switch (result) {
    case CommentLog::SaveResult::Written:
        return true;
    case CommentLog::SaveResult::Declined:
        return false;
    case CommentLog::SaveResult::Refused:
    case CommentLog::SaveResult::Failed:
        break;
    }
    // The operator's text stays in the window, so it can be copied or saved again.
    const qint32 text = result == CommentLog::SaveResult::Refused ? UnreadLogText : LogNotWrittenText;
    WriteSysLog(GetText(text) + QStringLiteral(" (") + m_TranslationPointer + u')', 3);
    MainWindow().ShowMessage(GetText(text), MsgBox::Exclamation);
    return false;
}

// When the log stays unsaved nothing else happens, so the window stays open and the event is
// unchanged. After a successful write, an event from the unacknowledged list is marked commented
// and its small comment is stored before closing.
void CommentBox::Command_Save_Click()
{
    if (!WriteChangedLog(true))
        return;
    if (const std::shared_ptr<const cAlarm> alarm = m_Alarm.lock()) {
        if (m_ListObject == 0)
            StoredEvents().MarkCommented(alarm);
        CommentEventChanges::StoreSmallComment(alarm, Text_SmallComment->text());
    }
    close();
}

void CommentBox::Command_Cancel_Click()
{
    close();
}

// The window is disabled while the question is open, so it cannot be used a second time meanwhile.
// The log is written without a conflict check, which means a newer file is replaced without
// asking. The small comment is stored whether or not the log was written, but the window closes
// only when it was.
void CommentBox::Command_EndAlarm_Click()
{
    const std::shared_ptr<const cAlarm> alarm = m_Alarm.lock();
    if (!alarm)
        return;
    setEnabled(false);
    if (MainWindow().ShowMessage(GetText(EndAlarmQuestion), QuestionYesNo) != MsgBox::Yes) {
        setEnabled(true);
        return;
    }
    CommentEventChanges::EndAlarm(alarm, m_ListItem);
    // The event now belongs to the acknowledged list, so a later Save will not mark it commented.
    m_ListObject = 1;
    Command_EndAlarm->setEnabled(false);
    const bool logWritten = WriteChangedLog(false);
    CommentEventChanges::StoreSmallComment(alarm, Text_SmallComment->text());
    setEnabled(true);
    if (logWritten)
        close();
}

// Sending needs both a chosen receiver and a live event. The message uses the typed small comment,
// not the stored one.
void CommentBox::Command_Send_Click()
{
    const std::shared_ptr<const cAlarm> alarm = m_Alarm.lock();
    if (Combo_Receivers->currentIndex() < 0 || !alarm)
        return;
    ManualTransmission::Send(
        ManualTransmission::ReceiverMessage(Combo_Receivers->currentText(), *alarm, Text_SmallComment->text()));
}

// The map caption, map name and translation are written into DispatchState first, because the map
// window reads them from there.
void CommentBox::Command_Map_Click()
{
    DispatchState& current = Dispatch();
    current.CurrentMapCaption = GetText(CommentMapCaptionText);
    current.CurrentMapName = m_MapName;
    current.CurrentTranslationFile = CommentFilePaths::TranslationOf(m_TranslationPointer);
    MainWindow().ShowMapBox();
}

void CommentBox::Command_PrintInfo_Click()
{
    // The information box is printed with line ends turned back into CR LF, which is the form
    // CommentPrintout::Indented splits on.
    CommentPrintout::Print(QStringLiteral("Object Info: ") + m_TranslationPointer, BoxText(Text_Information));
}

void CommentBox::Command_PrintLog_Click()
{
    CommentPrintout::Print(QStringLiteral("Comments: ") + m_TranslationPointer, CommentText());
}

// Closing never saves, so edits that were not saved are dropped. The window removes its own entry
// by m_Index; this also runs when CloseAll closes it, and CloseAll iterates over a copy of the map
// for that reason.
void CommentBox::closeEvent(QCloseEvent* event)
{
    if (m_LoadedLocationFromRegistry)
        SaveFormPosition(*this);
    DetailWindows::OpenCommentWindows().remove(m_Index);
    event->accept();
}
