#pragma once

#include "core/log/DebugLineFormatter.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The debug view of raw traffic as the main window shows it: its lines, the source check
// boxes (caption = source name), the hexadecimal and show-last-row options and whether the
// view is shown (DebugViewActive). The window sets the room for data from its width.
class DebugViewModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Only the first eight source check boxes choose what is shown.
    static constexpr int MatchedSources = 8;
    static constexpr int DefaultDataRoom = 60;

    struct Source {
        QString caption;
        bool checked = false;
    };

    explicit DebugViewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // One check box per source name, unchecked.
    void SetSources(const QStringList& captions);
    const QList<Source>& Sources() const { return m_sources; }
    void SetSourceChecked(int index, bool checked);
    // True when one of the first eight check boxes carries the source (any case) and is checked.
    bool IsShown(const QString& source) const;

    bool HexCode() const { return m_hexCode; }
    void SetHexCode(bool on) { m_hexCode = on; }
    bool ShowLastRow() const { return m_showLastRow; }
    void SetShowLastRow(bool on) { m_showLastRow = on; }
    bool Active() const { return m_active; }
    void SetActive(bool on) { m_active = on; }

    int DataRoom() const { return m_dataRoom; }
    // Never below 20; DebugLineFormatter::RoomFor gives it from the characters per line.
    void SetDataRoom(int characters);

    // The selected line, -1 none.
    int ListIndex() const { return m_listIndex; }
    void SetListIndex(int index);

    // Shows one piece of traffic from a source (direction 1 received, 2 sent), then keeps at
    // most DebugViewSize lines and, with ShowLastRow, selects the last line.
    void AddLine(const QByteArray& data, qint16 direction, const QString& source);
    void Clear();

    const QStringList& Lines() const { return m_lines; }
    int NextNumber() const { return m_formatter.NextNumber(); }

signals:
    void ListIndexChanged(int index);

private:
    QStringList m_lines;
    QList<Source> m_sources;
    DebugLineFormatter m_formatter;
    bool m_hexCode = false;
    bool m_showLastRow = false;
    bool m_active = false;
    int m_dataRoom = DefaultDataRoom;
    int m_listIndex = -1;
};

// The station's one debug view.
DebugViewModel& DebugView();

// Set while the debug view is shown; only then do ports and links pass their traffic here.
bool DebugViewActive();
// Data is bytes (received) or ANSI text (sent); a text's characters go by their ANSI codes.
void AddDebugLine(const QByteArray& data, qint16 direction, const QString& source);
void AddDebugLine(const QString& data, qint16 direction, const QString& source);
