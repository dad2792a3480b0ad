/*
 * Handles the operator's commands on the unacknowledged and acknowledged alarm lists. The
 * constructor routes both tree views and their viewports through one event filter and connects
 * every menu and popup action to a handler. The filter turns key presses and mouse events into
 * those handlers, and queues click and double-click until the view has handled the event. A
 * command that asks a question holds a Run guard, which disables the window and sets m_running so
 * that a second such command returns at once. Selected rows become event keys through the list's
 * model and are resolved with FindAlarmByKey, and StoredEvents may then remove them from the
 * model.
 */
#include "mainwindow/commands/ListCommands.h"

#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/MainBoxLists.h"
#include "mainwindow/WindowTabs.h"
#include "mainwindow/lists/MouseDownFilter.h"
#include "mainwindow/lists/WindowChoices.h"
#include "mainwindow/commands/UserLevelRights.h"
#include "mainwindow/menus/WindowMenus.h"

#include "core/calls/MainWindowCalls.h"
#include "core/events/EventOwner.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/ListKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "platform/Ansi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

#include <functional>
#include <memory>
#include <utility>

namespace {
constexpr qint32 AckSelectedQuestion = 1053;
constexpr qint32 AckAllQuestion = 1021;
constexpr qint32 ArchiveQuestion = 1055;
constexpr int YesNoQuestion = MsgBox::YesNo | MsgBox::Question;
}  // namespace

// The main window takes no input while a command runs, and gets its focus back after.
// Held for as long as the command works, which for "acknowledge all" may outlast its handler
// and, in a test, the window.
class ListCommands::Run {
public:
    // The focus widget is taken before the window is disabled, so the destructor can give it back.
    explicit Run(ListCommands& commands) : m_commands(&commands), m_focus(QApplication::focusWidget())
    {
        // A Run created while another is active leaves Started() false, and its destructor then
        // touches neither the window nor m_running.
        m_started = !commands.m_running;
        if (!m_started)
            return;
        commands.m_running = true;
        commands.m_views.window->setEnabled(false);
    }
    ~Run()
    {
        // m_commands is a QPointer, so a Run that the acknowledge-all completion keeps alive after
        // ListCommands is destroyed does nothing.
        if (!m_started || !m_commands)
            return;
        m_commands->m_views.window->setEnabled(true);
        m_commands->m_running = false;
        // The focused widget may have been destroyed since; the QPointer is then null.
        if (m_focus)
            m_focus->setFocus();
    }
    // Copies are forbidden because a copy's destructor would re-enable the window a second time.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    bool Started() const { return m_started; }

private:
    QPointer<ListCommands> m_commands;
    QPointer<QWidget> m_focus;
    bool m_started = false;
};

ListCommands::ListCommands(const Views& views, MainWindowCalls& calls, QObject* parent)
    : QObject(parent), m_views(views), m_calls(calls)
{
    // Only the raw pointers are stored, so ListOfWidget can match events by address without
    // calling into the views.
    m_watched[0] = {views.unacked, views.unacked->viewport()};
    m_watched[1] = {views.acked, views.acked->viewport()};
    for (QTreeView* list : {views.unacked, views.acked}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // The filter sees the viewport's press before the view does, so ListView_MouseDown sets
        // ListClickMissedItem first; this pressed signal clears it only when a row was hit.
        connect(list, &QTreeView::pressed, this, [this, list](const QModelIndex& index) {
            ListView_ItemClick(list, index.row());
        });
    }
    const WindowMenus& m = views.menus;
    const std::pair<QAction*, std::function<void()>> items[] = {
        {m.Menu_AckAll, [this] { Menu_AckAll_Click(); }},
        {m.Menu_Edit_SelectAll, [this] { Menu_Edit_SelectAll_Click(); }},
        {m.Menu_Popup_Unacked_Close, [this] { Menu_Popup_Unacked_Close_Click(); }},
        {m.Menu_Popup_Unacked_Comments, [this] { Menu_Popup_Comments_Click(m_views.unacked); }},
        {m.Menu_Popup_Unacked_Copy, [this] { Menu_Popup_Copy_Click(m_views.unacked); }},
        {m.Menu_Popup_Unacked_Print, [this] { Menu_Popup_Print_Click(m_views.unacked); }},
        {m.Menu_Popup_Acked_Comments, [this] { Menu_Popup_Comments_Click(m_views.acked); }},
        {m.Menu_Popup_Acked_Copy, [this] { Menu_Popup_Copy_Click(m_views.acked); }},
        {m.Menu_Popup_Acked_Print, [this] { Menu_Popup_Print_Click(m_views.acked); }},
        {m.Menu_Popup_Acked_Archive, [this] { Menu_Popup_Acked_Archive_Click(); }},
    };
    // The action handlers use this object as context, so they are disconnected when it is
    // destroyed.
    for (const auto& [item, command] : items)
        connect(item, &QAction::triggered, this, command);
}

bool ListCommands::UserRefused()
{
    return UserLevelRights::ClientBelowFirstLevel();
}

AlarmListModel* ListCommands::ModelOf(QTreeView* list) const
{
    // Any list other than the acknowledged one maps to the unacknowledged model.
    return list == m_views.acked ? m_views.ackedModel : m_views.unackedModel;
}

QTreeView* ListCommands::ListOfWidget(QObject* watched, bool* onViewport) const
{
    // onViewport is written only on a match, so callers set it to false first.
    for (const WatchedList& watchedList : m_watched) {
        if (watched == watchedList.list || watched == watchedList.viewport) {
            *onViewport = watched == watchedList.viewport;
            return watchedList.list;
        }
    }
    return nullptr;
}

QList<int> ListCommands::SelectedRows(QTreeView* list) const
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows(0))
        rows.append(index.row());
    // selectedRows follows the order of selection, so the rows are sorted. Selecting row 5 and
    // then row 2 gives {2, 5}, which makes first() the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Only the key handlers can consume an event; mouse events always go on to the view.
bool ListCommands::eventFilter(QObject* watched, QEvent* event)
{
    bool onViewport = false;
    QTreeView* list = ListOfWidget(watched, &onViewport);
    if (!list)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Key presses arrive at the view itself, so the viewport's copies are ignored.
        if (onViewport)
            break;
        const auto* key = static_cast<QKeyEvent*>(event);
        const qint16 shift = MouseDownFilter::ShiftNumber(key->modifiers());
        // Shift and the other modifiers reach ListView_Unacked_KeyDown, which declines them and
        // leaves the key to the view.
        if (key->key() == Qt::Key_Delete && list == m_views.unacked)
            return ListView_Unacked_KeyDown(DeleteKey, shift);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return ListView_KeyPress(list, EnterKey);
        if (key->key() == Qt::Key_Escape)
            return ListView_KeyPress(list, EscapeKey);
        break;
    }
    case QEvent::MouseButtonPress: {
        if (!onViewport)
            break;
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press is recorded before the view has acted on it.
        ListView_MouseDown(MouseDownFilter::ButtonNumber(press->button()),
                           MouseDownFilter::ShiftNumber(press->modifiers()));
        break;
    }
    case QEvent::MouseButtonRelease:
        // After the view has chosen its row.
        if (onViewport)
            QMetaObject::invokeMethod(this, [this, list] { ListView_Click(list); }, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonDblClick:
        if (onViewport)
            QMetaObject::invokeMethod(this, [this, list] { ListView_DblClick(list); }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true whenever Delete comes without modifiers, even when refused or when another command
// is running, so the view never handles it.
bool ListCommands::ListView_Unacked_KeyDown(int keyCode, qint16 shift)
{
    if (keyCode != DeleteKey || shift != 0)
        return false;
    if (m_calls.CommentWindowsOpen() || UserRefused())
        return true;
    Run run(*this);
    if (!run.Started())
        return true;
    // If the operator answers No, the selection is still forgotten and the toolbar is still
    // recalculated below.
    if (m_calls.ShowMessage(GetText(AckSelectedQuestion), YesNoQuestion) == MsgBox::Yes) {
        AcknowledgeSelectedRows();
        m_calls.RenumberEventLists();
    }
    ForgetSelection(m_views.unacked);
    m_calls.CalcToolBar();
    return true;
}

// Enter is consumed even for a refused user, so the view does nothing with it either.
bool ListCommands::ListView_KeyPress(QTreeView* list, int keyAscii)
{
    if (keyAscii == EnterKey) {
        if (!UserRefused())
            LaunchCommentOrMap(list);
        return true;
    }
    if (keyAscii == EscapeKey) {
        ClearListSelection(list);
        return true;
    }
    return false;
}

void ListCommands::ListView_Click(QTreeView* list)
{
    m_calls.CalcToolBar();
    // Any click on the unacknowledged list silences the sound, whatever the user's rights.
    if (list == m_views.unacked)
        State().SoundState = SoundStates::Silent;
    // The popup opens only when the last press that ListView_MouseDown recorded was a right press.
    if (m_calls.CommentWindowsOpen() || !m_views.choices.LastPress().IsRight() || UserRefused())
        return;
    (list == m_views.unacked ? m_views.menus.Menu_Popup_Unacked : m_views.menus.Menu_Popup_Acked)
        ->popup(QCursor::pos());
}

void ListCommands::ListView_DblClick(QTreeView* list)
{
    // A double-click on empty space opens nothing, because no pressed signal has cleared
    // ListClickMissedItem.
    if (!ListClickMissedItem && !UserRefused())
        LaunchCommentOrMap(list);
}

void ListCommands::ListView_ItemClick(QTreeView* list, int row)
{
    ListClickMissedItem = false;
    const QString key = ModelOf(list)->KeyAt(row);
    if (list == m_views.unacked)
        m_lastClicked.unacked = key;
    else
        m_lastClicked.acked = key;
    m_views.lists.ShowSelectedEventInfo(list, row);
}

void ListCommands::ListView_MouseDown(qint16 button, qint16 shift)
{
    ListClickMissedItem = true;
    m_views.choices.RecordPress(button, shift);
}

// The position advances only past an unselected row, or past a row that still holds the same key.
// With rows A, B and C, where A and B are selected, A leaves and B moves to 0, so 0 is checked
// again. B then leaves, C is at 0 and unselected, and the position moves to 1, which is the end.
void ListCommands::AcknowledgeSelectedRows()
{
    AlarmListModel* model = m_views.unackedModel;
    QItemSelectionModel* selection = m_views.unacked->selectionModel();
    // Rows leave on the way: the next one moves up into this position.
    for (int position = 0; position < model->rowCount();) {
        if (!selection->isSelected(model->index(position, 0))) {
            ++position;
            continue;
        }
        // Its row leaves the list and the next one moves up into this position.
        const QString key = model->KeyAt(position);
        // When no event matches the key, the row keeps its key and the loop moves past it instead
        // of stopping there.
        const std::shared_ptr<const cAlarm> alarm = FindAlarmByKey(key);
        if (alarm)
            StoredEvents().Acknowledge(alarm);
        if (model->KeyAt(position) == key)
            ++position;
    }
}

// The information text is cleared whichever list is passed.
void ListCommands::ForgetSelection(QTreeView* list)
{
    if (list == m_views.unacked)
        m_lastClicked.unacked.clear();
    else
        m_lastClicked.acked.clear();
    m_views.alarmInfo->clear();
}

// Asks the same question as the Delete key; on No, the selection and the last-clicked key are
// kept.
void ListCommands::Menu_Popup_Unacked_Close_Click()
{
    Run run(*this);
    if (!run.Started() || m_calls.ShowMessage(GetText(AckSelectedQuestion), YesNoQuestion) != MsgBox::Yes)
        return;
    AcknowledgeSelectedRows();
    m_calls.RenumberEventLists();
    ForgetSelection(m_views.unacked);
}

void ListCommands::Menu_Popup_Comments_Click(QTreeView* list)
{
    LaunchCommentOrMap(list);
}

void ListCommands::Menu_Popup_Copy_Click(QTreeView* list)
{
    CopySelectedRowsToClipboard(list);
}

void ListCommands::Menu_Popup_Print_Click(QTreeView* list)
{
    // The printout takes the title of the tab currently shown.
    m_calls.PrintSelectedEventRows(list == m_views.acked ? AlarmList::Acked : AlarmList::Unacked,
                                    m_views.tabs->tabText(m_views.tabs->currentIndex()));
}

void ListCommands::Menu_Popup_Acked_Archive_Click()
{
    Run run(*this);
    if (!run.Started() || m_calls.ShowMessage(GetText(ArchiveQuestion), YesNoQuestion) != MsgBox::Yes)
        return;
    QTreeView* list = m_views.acked;
    AlarmListModel* model = m_views.ackedModel;
    // The list is hidden while rows leave, so it is not repainted after each removal; afterwards
    // it is shown again only if it was visible before.
    const bool wasVisible = !list->isHidden();
    list->setVisible(false);
    for (int position = 0; position < model->rowCount();) {
        if (!list->selectionModel()->isSelected(model->index(position, 0))) {
            ++position;
            continue;
        }
        // An event whose archive line could not be written keeps its row.
        const QString key = model->KeyAt(position);
        const std::shared_ptr<const cAlarm> alarm = FindAlarmByKey(key);
        if (alarm)
            StoredEvents().Archive(alarm);
        // The same advance rule as AcknowledgeSelectedRows applies: a row that stays, for example
        // one whose archive line failed, is stepped over.
        if (model->KeyAt(position) == key)
            ++position;
    }
    m_calls.RenumberEventLists();
    ForgetSelection(list);
    list->setVisible(wasVisible);
}

void ListCommands::Menu_AckAll_Click()
{
    // The Run is shared with the completion below, so the window stays disabled until that
    // completion runs, which may be after this handler has returned.
    auto run = std::make_shared<Run>(*this);
    // Only an explicit No cancels; any other answer goes ahead.
    if (!run->Started() || m_calls.ShowMessage(GetText(AckAllQuestion), YesNoQuestion) == MsgBox::No)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its rows leave one at a time: a current or selected row among them would have the shown
    // list lay out all of its rows again at every removal.
    ClearListSelection(m_views.unacked);
    // The window stays disabled until the last slice, its lists shown: receivers are served
    // between the slices, and the operator sees an alarm that arrives meanwhile. Such an alarm
    // stays open, so the sound it asked for stays too.
    const quint32 soundRequests = State().SoundRequests;
    // If another sound request arrives during the acknowledging, the counter differs at the end
    // and the sound stays. For example, the counter is 7 at the start and 8 at the end, so nothing
    // is silenced.
    const auto done = [self = QPointer<ListCommands>(this), run, soundRequests](auto) {
        // The cursor is restored before the self check, so it is restored even when ListCommands
        // is gone.
        QApplication::restoreOverrideCursor();
        if (!self)
            return;
        self->ForgetSelection(self->m_views.unacked);
        StationState& station = State();
        if (station.SoundRequests == soundRequests)
            station.SoundState = SoundStates::Silent;
    };
    // When AcknowledgeAll returns false, the completion runs here at once with no events, which
    // restores the cursor and releases the Run.
    if (!StoredEvents().AcknowledgeAll(done))
        done(EventOwner::Events{});
}

void ListCommands::Menu_Edit_SelectAll_Click()
{
    (m_views.tabs->currentIndex() == WindowTabs::UnackedTab ? m_views.unacked : m_views.acked)
        ->selectAll();
}

void ListCommands::ClearListSelection(QTreeView* list)
{
    list->clearSelection();
    // Clearing the current index as well leaves no current row behind the cleared selection.
    list->setCurrentIndex(QModelIndex());
    ForgetSelection(list);
}

// Two columns holding "a" and "b", with the delimiter ';' and rows {0}, give "a;b\r\n". An empty
// row list gives an empty string.
QString ListCommands::RowsText(const AlarmListModel& model, const QList<int>& rows, QChar delimiter)
{
    QString text;
    for (int row : rows) {
        for (int column = 0; column < model.columnCount(); ++column) {
            if (column > 0)
                text += delimiter;
            text += model.TextAt(row, column);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void ListCommands::CopySelectedRowsToClipboard(QTreeView* list)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // The configured delimiter is clamped to 0..255 before the conversion, so 300 becomes 255 and
    // -1 becomes 0.
    const QChar delimiter = Ansi::ToChar(static_cast<unsigned char>(qBound(0, Config().AlarmCopyDelimiter, 255)));
    clipboard->setText(RowsText(*ModelOf(list), SelectedRows(list), delimiter));
}

void ListCommands::LaunchCommentOrMap(QTreeView* list)
{
    DispatchState& current = Dispatch();
    // The current list item is cleared first, so with no selected row it stays empty.
    current.CurrentListItem.clear();
    const QList<int> rows = SelectedRows(list);
    if (rows.isEmpty())
        return;
    current.CurrentListItem = ModelOf(list)->KeyAt(rows.first());
    // With several selected rows, only the topmost row's key is recorded and the rest of the
    // dispatch state is left as it was.
    if (rows.size() > 1)
        return;
    // The alarm is reset before the lookup, so an unknown key leaves it empty.
    current.CurrentAlarm.reset();
    const std::shared_ptr<const cAlarm> alarm = FindAlarmByKey(current.CurrentListItem);
    if (!alarm)
        return;
    current.CurrentAlarm = alarm;
    // Set to 1 for the acknowledged list and 0 for the unacknowledged one.
    current.CurrentListView = list == m_views.acked ? 1 : 0;
    current.CurrentTranslationFile = alarm->m_TranslationFile;
    current.CurrentIDCode = alarm->m_IdCode;
    // Without this setting, CurrentTypeCode keeps whatever an earlier event left in it.
    if (Config().ViewTypeCodeInfo)
        current.CurrentTypeCode = alarm->m_TypeCode;
    // For example, translation file "X" and ID code "12" give the comment key "X/12".
    current.CurrentCommentKey = current.CurrentTranslationFile + "/" + current.CurrentIDCode;
    current.CurrentMapCaption =
        alarm->m_TranslatedIDCode + "/" + alarm->m_TranslatedTypeCode + "/" + alarm->m_AlarmCode;
    current.CurrentMapName = alarm->m_TranslatedMapName;
    // An event that no translation matched has no comments.
    if (!current.CurrentTranslationFile.isEmpty())
        m_calls.ShowCommentBox(true);
}
