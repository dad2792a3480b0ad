/*
 * Holds the debug view's lines for Qt views. AddLine filters by source check box, formats through
 * the member DebugLineFormatter with the current room and hex option, appends the lines, trims the
 * oldest down to DebugViewSize and moves the selection. Each change is wrapped in the model's
 * begin/end calls. One instance lives in DebugView(), and a state-reset registration clears it and
 * its options.
 */
#include "core/log/DebugViewModel.h"
#include "core/settings/StationReset.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "platform/Ansi.h"
#include "platform/Clock.h"

#include <algorithm>

DebugViewModel::DebugViewModel(QObject* parent) : QAbstractListModel(parent) {}

int DebugViewModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant DebugViewModel::data(const QModelIndex& index, int role) const
{
    // Only the display role carries text.
    if (!index.isValid() || index.row() >= m_lines.size() || role != Qt::DisplayRole)
        return QVariant();
    return m_lines.at(index.row());
}

void DebugViewModel::SetSources(const QStringList& captions)
{
    // The old check marks are dropped; every caption starts unchecked.
    m_sources.clear();
    for (const QString& caption : captions)
        m_sources.append(Source{caption, false});
}

void DebugViewModel::SetSourceChecked(int index, bool checked)
{
    // Indexes out of range are ignored.
    if (index >= 0 && index < m_sources.size())
        m_sources[index].checked = checked;
}

bool DebugViewModel::IsShown(const QString& source) const
{
    // Boxes after the eighth never match, whether checked or not.
    const qsizetype count = std::min<qsizetype>(m_sources.size(), MatchedSources);
    for (qsizetype i = 0; i < count; ++i) {
        // The Corvane link sends as "CORVANE" while its box is captioned "Corvane".
        if (m_sources.at(i).checked && m_sources.at(i).caption.compare(source, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DebugViewModel::SetDataRoom(int characters)
{
    m_dataRoom = std::max(characters, int(DebugLineFormatter::MinimumRoom));
}

void DebugViewModel::SetListIndex(int index)
{
    // Any index outside the lines becomes -1, and the signal fires only on a real change.
    if (index < -1 || index >= m_lines.size())
        index = -1;
    if (index == m_listIndex)
        return;
    m_listIndex = index;
    emit ListIndexChanged(index);
}

void DebugViewModel::AddLine(const QByteArray& data, qint16 direction, const QString& source)
{
    if (!IsShown(source))
        return;
    const QStringList lines = m_formatter.Format(data, direction, source, State().DebugSourceNameWidth,
                                                 Clock::Now(), m_dataRoom, m_hexCode);
    if (!lines.isEmpty()) {
        const int first = int(m_lines.size());
        beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
        m_lines.append(lines);
        endInsertRows();
    }
    int index = m_listIndex;
    // A negative DebugViewSize counts as 0, which empties the list after each add. E.g. 1000 lines
    // and a size of 998: the first two go, a selection at 5 moves to 3, and one at 1 becomes -1.
    const qsizetype excess = m_lines.size() - std::max<qint16>(Config().DebugViewSize, 0);
    if (excess > 0) {
        beginRemoveRows(QModelIndex(), 0, int(excess) - 1);
        m_lines.remove(0, excess);
        endRemoveRows();
        // The selection stays on its line, or goes when its line went.
        index = index < excess ? -1 : index - int(excess);
    }
    if (m_showLastRow)
        index = int(m_lines.size()) - 1;
    SetListIndex(index);
}

void DebugViewModel::Clear()
{
    beginResetModel();
    m_lines.clear();
    endResetModel();
    SetListIndex(-1);
}

DebugViewModel& DebugView()
{
    static DebugViewModel view;
    return view;
}

namespace {
// A new main window adds its sources after those already there, so they go with the lines.
const StateResetRegistration debugViewRegistration([] {
    DebugViewModel& view = DebugView();
    view.Clear();
    view.SetSources({});
    view.SetHexCode(false);
    view.SetShowLastRow(false);
    view.SetActive(false);
    view.SetDataRoom(DebugViewModel::DefaultDataRoom);
});
}  // namespace

bool DebugViewActive()
{
    return DebugView().Active();
}

void AddDebugLine(const QByteArray& data, qint16 direction, const QString& source)
{
    DebugView().AddLine(data, direction, source);
}

void AddDebugLine(const QString& data, qint16 direction, const QString& source)
{
    // Sent text is ANSI-encoded first, so it is shown byte by byte just like received data.
    DebugView().AddLine(Ansi::Encode(data), direction, source);
}
