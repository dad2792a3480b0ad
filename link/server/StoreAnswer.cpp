/*
 * Builds the ALLEVENTS answer. Of reuses or replaces a shared snapshot of the event store, and
 * each answer owns the events added since that snapshot. Each Next call makes one INITIALEVENT
 * frame: first from the snapshot's events, then from the added ones.
 */
#include "link/server/StoreAnswer.h"

#include "core/events/StoredEventList.h"
#include "core/events/cAlarm.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"

std::unique_ptr<StoreAnswer> StoreAnswer::Of(const StoredEventList& store, std::weak_ptr<const Copy>& last)
{
    std::shared_ptr<const Copy> copy = last.lock();
    // A new copy is made when no answer holds one, when events were removed, when the store
    // shrank, or when more than 4096 were added. For example, copy 10000 and store 12000 reuses
    // it; store 15000 copies anew.
    if (!copy || copy->removals != store.Removals() || copy->events.size() > store.size()
        || store.size() - copy->events.size() > MaxAdded) {
        copy = std::make_shared<const Copy>(Copy{Events(store.begin(), store.end()), store.Removals()});
        last = copy;
    }
    // The events from the copy's size to the store's end are the ones added since.
    Events added(store.begin() + qsizetype(copy->events.size()), store.end());
    return std::make_unique<StoreAnswer>(std::move(copy), std::move(added));
}

StoreAnswer::StoreAnswer(std::shared_ptr<const Copy> copy, Events added)
    : m_copy(std::move(copy)), m_copied(m_copy->events.size()), m_added(std::move(added))
{
}

ClientAnswer::Step StoreAnswer::Next(int& code, QByteArray& frame)
{
    if (m_next == m_copied + m_added.size()) {
        // The copy's events go with it once no answer needs them any more.
        m_copy.reset();
        return Step::Done;
    }
    code = CodeOf(StationLinkCommand::INITIALEVENT);
    if (m_next < m_copied) {
        frame = StationLinkFrame::Build(code, LinkEventRecord::Build(*m_copy->events[m_next++]));
        return Step::Frame;
    }
    std::shared_ptr<const cAlarm>& event = m_added[m_next++ - m_copied];
    frame = StationLinkFrame::Build(code, LinkEventRecord::Build(*event));
    event.reset();
    return Step::Frame;
}

qint64 StoreAnswer::BytesOwedAtLeast() const
{
    // A lower bound: each event left costs at least a header and an empty record.
    return qint64(m_copied + m_added.size() - m_next) * (StationLinkFrame::HeaderSize + LinkEventRecord::EmptySize);
}
