/*
 * Keeps the two alarm lists, unacknowledged and acknowledged, in step with the stored events, and
 * sizes, sorts and renumbers the columns of every list view. Event changes arrive through
 * EventsChanged and go to ShowChangedEvent or ShowEventInList, which pick the model from the
 * event's status. Each view's sort state and last tool tip are kept per view in m_sortStates and
 * m_toolTips. CreateAlarmListColumns must run before sorting or renumbering, since both read the
 * column keys it stores in the shared AlarmListLayout. Widths move between the settings in twips
 * and the headers in pixels through WidthTwips and SetWidthTwips.
 */
#include "mainwindow/lists/MainBoxLists.h"

#include "mainwindow/lists/AlarmListLayout.h"
#include "mainwindow/lists/AlarmListModel.h"
#include "mainwindow/lists/WindowChoices.h"
#include "dialogs/FormPositions.h"

#include "core/calls/MainWindowCalls.h"
#include "core/events/EventOwner.h"
#include "core/events/EventStatus.h"
#include "core/events/EventStore.h"
#include "core/events/FindAlarmByKey.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigLoader.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/templates/AlarmFieldKeys.h"
#include "core/templates/AlarmTemplate.h"
#include "core/text/LanguageTexts.h"
#include "platform/ValueConversion.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>

namespace {
// Text number passed to GetText for the message shown when rows should be coloured by priority but
// an alarm list has no priority column.
constexpr qint32 NoPriorityColumnText = 159;
// The AlarmColorBehaviour value that colours rows by priority; CreateListColumns sets the
// behaviour to 0 when an alarm list lacks a priority column.
constexpr int RowColoursByPriority = 2;
}  // namespace

// Every view's header clicks go to SortListByColumn. Only the two alarm lists get the tool tip
// filter on their viewports.
MainBoxLists::MainBoxLists(const Views& views, QObject* parent) : QObject(parent), m_views(views)
{
    for (QTreeView* list : AllLists()) {
        list->header()->setSectionsClickable(true);
        // Widths come from the settings, however narrow.
        list->header()->setMinimumSectionSize(0);
        // The indicator stays hidden until a click sorts the view; SortListByColumn switches it on
        // and off.
        list->header()->setSortIndicatorShown(false);
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this, list](int section) { SortListByColumn(list, section); });
    }
    for (QTreeView* list : {views.unacked, views.acked})
        list->viewport()->installEventFilter(this);
    // Paired with Unsubscribe in the destructor, so the store stops calling this object once it is
    // gone.
    StoredEvents().Subscribe(this);
}

MainBoxLists::~MainBoxLists()
{
    StoredEvents().Unsubscribe(this);
}

void MainBoxLists::EventsChanged(const EventChange& change)
{
    switch (change.kind) {
    case EventChange::Kind::Added:
        // Neither new nor searched for: the row is added through ShowEvent without scrolling.
        ShowEventInList(change.alarm, change.newAlarm, false);
        break;
    case EventChange::Kind::Changed:
        ShowChangedEvent(change.alarm, change.statusBefore);
        break;
    case EventChange::Kind::Reloaded:
        // A reload empties both models and refills them with every stored alarm between BeginFill
        // and EndFill.
        for (AlarmListModel* model : {m_views.unackedModel, m_views.ackedModel}) {
            model->Clear();
            model->BeginFill();
        }
        for (const std::shared_ptr<const cAlarm>& alarm : EventStore().Alarms)
            ShowEventInList(alarm, false, false);
        for (AlarmListModel* model : {m_views.unackedModel, m_views.ackedModel})
            model->EndFill();
        break;
    }
}

// Example: an alarm unacknowledged before and acknowledged now leaves list 0 through RemoveKey,
// and ShowEventInList then adds it to list 1. An alarm whose status stays the same is rewritten in
// its list. When RewriteKey returns false, the alarm is shown as if it were new.
void MainBoxLists::ShowChangedEvent(const std::shared_ptr<const cAlarm>& alarm, qint16 statusBefore)
{
    const bool wasAcked = statusBefore == EventStatus::Acknowledged;
    // The row is looked up in the list that matched the status before the change, not the current
    // one.
    AlarmListModel* model = ModelOf(wasAcked ? 1 : 0);
    const QString key = alarm->ListKey();
    const bool leaves = alarm->m_Status == EventStatus::Deleted ||
                        (!wasAcked && alarm->m_Status == EventStatus::Acknowledged);
    if (!leaves && model->RewriteKey(key, alarm))
        return;
    if (leaves)
        model->RemoveKey(key);
    // For a deleted alarm this call returns at once, so the row is only removed.
    ShowEventInList(alarm, false, false);
}

QList<QTreeView*> MainBoxLists::AllLists() const
{
    return QList<QTreeView*>{m_views.unacked, m_views.acked} + m_views.others;
}

int MainBoxLists::ListIndex(const QTreeView* list) const
{
    if (list == m_views.unacked)
        return 0;
    return list == m_views.acked ? 1 : -1;
}

// Any index other than 1, including -1, gives the unacknowledged list.
QTreeView* MainBoxLists::ListOf(int listIndex) const
{
    return listIndex == 1 ? m_views.acked : m_views.unacked;
}

AlarmListModel* MainBoxLists::ModelOf(int listIndex) const
{
    return listIndex == 1 ? m_views.ackedModel : m_views.unackedModel;
}

// The status chooses the list: acknowledged goes to 1, everything else except deleted goes to 0.
// With FindExistingRow, both models are searched for a row that holds this same alarm object, the
// status list first. For example, an acknowledged alarm whose row is still in list 0 is rewritten
// there. When neither model matches, rowList stays the status list and RewriteKey is tried there.
void MainBoxLists::ShowEventInList(const std::shared_ptr<const cAlarm>& alarm, bool IsNewEvent, bool FindExistingRow)
{
    if (!alarm || alarm->m_Status == EventStatus::Deleted)
        return;
    const int listIndex = alarm->m_Status == EventStatus::Acknowledged ? 1 : 0;
    const QString key = alarm->ListKey();
    int rowList = listIndex;
    bool found = false;
    if (FindExistingRow) {
        // The event's own row keeps its place, also in the other list; else the row of its key
        // in the list its status selects.
        for (const int list : {listIndex, 1 - listIndex}) {
            AlarmListModel* model = ModelOf(list);
            // Compares the shared pointers, so only the identical alarm object matches, not just
            // an equal key.
            if (model->AlarmAt(model->RowOfKey(key)) == alarm) {
                rowList = list;
                break;
            }
        }
        found = ModelOf(rowList)->RewriteKey(key, alarm);
    }
    if (!found)
        ModelOf(listIndex)->ShowEvent(alarm);
    // A new alarm is scrolled into view only when the operator chose to show the last alarm. The
    // selection is cleared only in the unacknowledged list.
    if (IsNewEvent && m_views.choices.ShowLastAlarm()) {
        QTreeView* list = ListOf(rowList);
        if (rowList == 0)
            list->clearSelection();
        AlarmListModel* model = ModelOf(rowList);
        list->scrollTo(model->index(model->RowOfKey(key), 0));
    }
}

// Does nothing unless the status bar is on and the list is an alarm list. The row's key is looked
// up through FindAlarmByKey, so a key with no stored alarm leaves the text unchanged.
void MainBoxLists::ShowSelectedEventInfo(QTreeView* list, int row)
{
    if (!Config().ViewAlarmStatusBar || ListIndex(list) < 0)
        return;
    const QString& format = ListIndex(list) == 0 ? Config().UnackedStatusBarFormat : Config().AckedStatusBarFormat;
    const std::shared_ptr<const cAlarm> alarm = FindAlarmByKey(ModelOf(ListIndex(list))->KeyAt(row));
    if (!alarm)
        return;
    const QString text =
        FormatAlarmTemplate(format, Config().AlarmDateFormat, Config().AlarmTimeFormat, alarm.get(), false);
    // An unchanged text is not set again.
    if (m_views.alarmInfo->toPlainText() != text)
        m_views.alarmInfo->setPlainText(text);
}

void MainBoxLists::ShowListToolTip(QTreeView* list, const QPoint& point)
{
    if (!Config().ViewAlarmToolTip)
        return;
    const QModelIndex index = list->indexAt(point);
    if (!index.isValid())
        return;
    const QString text = list->model()->data(index, Qt::ToolTipRole).toString();
    // An empty text from a cell without a tool tip is stored too, so it replaces the last one.
    if (m_toolTips.value(list) != text)
        m_toolTips.insert(list, text);
}

// Only tool tip events on the alarm lists' viewports are handled here; all other events pass on
// unchanged.
bool MainBoxLists::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    for (QTreeView* list : {m_views.unacked, m_views.acked}) {
        if (watched != list->viewport())
            continue;
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowListToolTip(list, help->pos());
        // With tool tips switched off, the stored text is ignored and any shown tip is hidden.
        const QString text = Config().ViewAlarmToolTip ? m_toolTips.value(list) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, list->viewport());
        // Returning true stops the view from showing a tool tip of its own.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The "Columns" key of section gives the field keys and the priority column, which are stored per
// list in the shared layout. NumberColumnShown is ORed over both calls, so a number column in
// either list turns on renumbering. Column 0 is fixed at FirstColumnPixels. Field k goes to column
// k + 1, and its width is read from the section named by the view's objectName.
void MainBoxLists::CreateListColumns(QTreeView* list, const QString& section)
{
    const int listIndex = ListIndex(list);
    if (listIndex < 0)
        return;
    AlarmListLayoutState& layout = AlarmListLayout();
    const ListColumnKeys keys = ListColumnKeys::Parse(ReadIni(section, "Columns", QString()));
    layout.PrioColumn[size_t(listIndex)] = keys.prioColumn;
    layout.NumberColumnShown = layout.NumberColumnShown || keys.hasNumber;
    layout.ColumnKeys[size_t(listIndex)] = keys.fields;
    AlarmListModel* model = ModelOf(listIndex);
    model->SetColumns(keys.fields);
    model->SetToolTips(Config().ViewAlarmToolTip);
    list->header()->setStretchLastSection(false);
    list->header()->resizeSection(0, FirstColumnPixels);
    for (int k = 0; k < keys.fields.size(); ++k)
        SetWidthTwips(list, k + 1, ColumnWidthTwips(list->objectName(), k + 1));

    // Both alarm lists must have a priority column (not -1) for rows to be coloured by priority;
    // otherwise the colouring is switched off. The message appears only on a station that is
    // neither a network client nor a service.
    if (Config().AlarmColorBehaviour == RowColoursByPriority &&
        (layout.PrioColumn[0] == -1 || layout.PrioColumn[1] == -1)) {
        if (!State().IsNetworkClient && !State().RunAsService)
            MainWindow().ShowMessage(GetText(NoPriorityColumnText), MsgBox::OkOnly | MsgBox::Exclamation);
        Config().AlarmColorBehaviour = 0;
    }
}

float MainBoxLists::ColumnWidthTwips(const QString& section, int number)
{
    // A missing key gives the default "200", which Val turns into 200 twips.
    return float(Val(ReadIni(section, "Column" + QString::number(number), "200")));
}

float MainBoxLists::WidthTwips(const QTreeView* list, int column)
{
    // Example: a 100-pixel section at 15 twips per pixel is 1500 twips.
    return float(list->header()->sectionSize(column)) * float(FormPositions::TwipsPerPixel(*list));
}

void MainBoxLists::SetWidthTwips(QTreeView* list, int column, float twips)
{
    // Converts back to whole pixels and clamps negative widths to 0, so 1500 twips at 15 twips per
    // pixel gives 100 pixels.
    list->header()->resizeSection(column, std::max(0, qRound(twips / float(FormPositions::TwipsPerPixel(*list)))));
}

// Here key n sizes column n - 1 and never drops below MinColumnWidth. In CreateListColumns, by
// contrast, key n sizes column n, after the fixed first column.
void MainBoxLists::LoadColumnWidths(QTreeView* list)
{
    for (int n = 1; n <= list->model()->columnCount(); ++n)
        SetWidthTwips(list, n - 1, std::max(ColumnWidthTwips(list->objectName(), n), Config().MinColumnWidth));
}

void MainBoxLists::RaiseColumnWidths(QTreeView* list, float minTwips, int firstColumn)
{
    for (int column = firstColumn; column < list->model()->columnCount(); ++column) {
        if (WidthTwips(list, column) < minTwips)
            SetWidthTwips(list, column, minTwips);
    }
}

void MainBoxLists::EnforceMinColumnWidth(QTreeView* list)
{
    RaiseColumnWidths(list, Config().MinColumnWidth, 0);
}

// In an alarm list, clicks on the fixed column 0 and on the number column do nothing. For header
// 0, value(-1, -1) gives -1.
void MainBoxLists::SortListByColumn(QTreeView* list, int header)
{
    const int listIndex = ListIndex(list);
    if (listIndex >= 0) {
        const int field = AlarmListLayout().ColumnKeys[size_t(listIndex)].value(header - 1, -1);
        if (header == 0 || field == AlarmFieldKeys::Number)
            return;
    }
    // The control's own errors are ignored here; the rows stay as far as they got.
    try {
        // A view clicked for the first time starts from the default state, unsorted on column 0.
        const ListSortState state = m_sortStates.value(list).Clicked(header);
        m_sortStates.insert(list, state);
        list->header()->setSortIndicatorShown(state.order != ListSortState::Unsorted);
        // Example: three clicks on column 3 give ascending, then descending, then unsorted.
        // Unsorted calls StopSorting only for an alarm list; any other view just hides the
        // indicator and keeps its rows as they are.
        if (state.order != ListSortState::Unsorted) {
            const Qt::SortOrder order = state.order == ListSortState::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
            list->header()->setSortIndicator(header, order);
            list->model()->sort(header, order);
        } else if (listIndex >= 0) {
            ModelOf(listIndex)->StopSorting();
        }
        // Numbers are rewritten after every sort so they follow the new row order.
        RenumberEventLists();
    } catch (...) {
    }
}

void MainBoxLists::RenumberEventLists()
{
    if (!AlarmListLayout().NumberColumnShown)
        return;
    RenumberEventList(m_views.unacked, 0);
    RenumberEventList(m_views.acked, 1);
}

void MainBoxLists::RenumberEventList(QTreeView*, int listIndex)
{
    // The number column sits one past its key index because of the fixed first column: keys [date,
    // number] put it in model column 2.
    const qsizetype k = AlarmListLayout().ColumnKeys[size_t(listIndex)].indexOf(AlarmFieldKeys::Number);
    if (k >= 0)
        ModelOf(listIndex)->Renumber(int(k) + 1);
}

void MainBoxLists::LoadListColumnWidths()
{
    const QWidget& window = *m_views.unacked->window();
    // The alarm lists are not in the loop below; CreateListColumns sizes them.
    ReadMinColumnWidth(float(QFontMetrics(window.font()).horizontalAdvance(u'8')) *
                       float(FormPositions::TwipsPerPixel(window)));
    for (QTreeView* list : m_views.others)
        LoadColumnWidths(list);
}

void MainBoxLists::CreateAlarmListColumns()
{
    // The unacknowledged list goes first, so the priority check at the end of CreateListColumns is
    // final only after the acknowledged call.
    CreateListColumns(m_views.unacked, QStringLiteral("ListView_UnAcked"));
    CreateListColumns(m_views.acked, QStringLiteral("ListView_Acked"));
}

void MainBoxLists::SaveListColumnWidths()
{
    for (QTreeView* list : AllLists()) {
        QList<int> widths;
        for (int column = 0; column < list->model()->columnCount(); ++column)
            widths.append(qRound(WidthTwips(list, column)));
        SaveColumnWidths(list->objectName(), widths);
    }
}
