#include "link/server/StoreAnswer.h"

#include "core/events/cAlarm.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"

StoreAnswer::StoreAnswer(std::vector<std::shared_ptr<const cAlarm>> events) : m_events(std::move(events)) {}

ClientAnswer::Step StoreAnswer::Next(int& code, QByteArray& frame)
{
    if (m_next == m_events.size())
        return Step::Done;
    code = CodeOf(StationLinkCommand::INITIALEVENT);
    frame = StationLinkFrame::Build(code, LinkEventRecord::Build(*m_events[m_next]));
    // Sent is let go: the store may have archived it meanwhile.
    m_events[m_next++].reset();
    return Step::Frame;
}

qint64 StoreAnswer::BytesOwedAtLeast() const
{
    return qint64(m_events.size() - m_next) * (StationLinkFrame::HeaderSize + LinkEventRecord::EmptySize);
}
