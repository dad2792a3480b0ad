#pragma once

#include "core/events/EventObserver.h"
#include "mainwindow/lists/ListSortState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

class AlarmListModel;
class QTextEdit;
class QTreeView;
class WindowChoices;
class cAlarm;

// The rows, columns, widths and sorting of the main window's list views. Widths are kept
// in the settings in twips. The alarm lists follow the stored events as the owner tells them.
class MainBoxLists : public QObject, public EventObserver {
    Q_OBJECT
public:
    static constexpr int FirstColumnPixels = 18;

    // What the lists work on: the two alarm lists with their models, the other lists whose
    // columns they size, the information text and the operator's choices.
    struct Views {
        QTreeView* unacked = nullptr;
        AlarmListModel* unackedModel = nullptr;
        QTreeView* acked = nullptr;
        AlarmListModel* ackedModel = nullptr;
        QList<QTreeView*> others;
        QTextEdit* alarmInfo = nullptr;
        const WindowChoices& choices;
    };

    MainBoxLists(const Views& views, QObject* parent);
    ~MainBoxLists() override;

    // An event's row added, moved, rewritten or removed; every row again after a reload.
    void EventsChanged(const EventChange& change) override;

    // Writes the event's row into the list its status selects, adding it when needed.
    void ShowEventInList(const std::shared_ptr<const cAlarm>& alarm, bool IsNewEvent, bool FindExistingRow);
    // Shows the event of a row in the information text.
    void ShowSelectedEventInfo(QTreeView* list, int row);
    // The tool tip of the cell at a point of the list's viewport; off a row the last stays.
    void ShowListToolTip(QTreeView* list, const QPoint& point);
    QString ListToolTip(QTreeView* list) const { return m_toolTips.value(list); }

    // The alarm lists' columns from the settings.
    void CreateAlarmListColumns();
    void CreateListColumns(QTreeView* list, const QString& section);
    void LoadColumnWidths(QTreeView* list);
    // The smallest column width, as wide as "8" in the window's font, then the other lists'
    // widths from the settings.
    void LoadListColumnWidths();
    void EnforceMinColumnWidth(QTreeView* list);
    void SortListByColumn(QTreeView* list, int header);
    ListSortState SortState(QTreeView* list) const { return m_sortStates.value(list); }
    void RenumberEventLists();
    void RenumberEventList(QTreeView* list, int listIndex);
    // The widths of every list view into the settings; the shutdown calls it.
    void SaveListColumnWidths();

    // The width in twips of key "Column" + number of a section; default 200.
    static float ColumnWidthTwips(const QString& section, int number);
    static float WidthTwips(const QTreeView* list, int column);
    static void SetWidthTwips(QTreeView* list, int column, float twips);
    // Widens every column from firstColumn on that is narrower than minTwips.
    static void RaiseColumnWidths(QTreeView* list, float minTwips, int firstColumn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row stands in the list of the status before the change. It leaves that list only
    // when the event is acknowledged or archived; any other change rewrites it where it stands.
    void ShowChangedEvent(const std::shared_ptr<const cAlarm>& alarm, qint16 statusBefore);

    // 0 unacknowledged, 1 acknowledged, -1 another list.
    int ListIndex(const QTreeView* list) const;
    QTreeView* ListOf(int listIndex) const;
    AlarmListModel* ModelOf(int listIndex) const;

    // Every list view: the alarm lists first.
    QList<QTreeView*> AllLists() const;

    Views m_views;
    QHash<const QTreeView*, ListSortState> m_sortStates;
    QHash<const QTreeView*, QString> m_toolTips;
};
