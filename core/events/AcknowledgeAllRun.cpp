/*
 * Gives each event of a fixed list one turn at the owner's acknowledgement and keeps those it
 * changed. m_next is the shared cursor, so Step's slices and Finish may be mixed and no event gets
 * two turns. Complete passes the kept events on only once.
 */
#include "core/events/AcknowledgeAllRun.h"

#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"

#include <QElapsedTimer>

#include <utility>

AcknowledgeAllRun::AcknowledgeAllRun(Acknowledge acknowledge, Events alarms, Done done)
    : m_acknowledge(std::move(acknowledge)), m_alarms(std::move(alarms)), m_done(std::move(done))
{
}

bool AcknowledgeAllRun::Take()
{
    const std::shared_ptr<const cAlarm>& alarm = m_alarms[m_next++];
    // Its status is read at its turn: an operator, a client or a timer may have changed it since.
    if (alarm->m_Status == EventStatus::Acknowledged || !m_acknowledge(alarm))
        return false;
    m_acknowledged.push_back(alarm);
    return true;
}

bool AcknowledgeAllRun::Step()
{
    QElapsedTimer slice;
    slice.start();
    for (int written = 0; m_next < m_alarms.size();) {
        // Only events actually acknowledged count toward the cap; skipped events cost time only.
        if (written == MaxRecordsPerSlice || slice.hasExpired(SliceMs))
            return false;
        if (Take())
            ++written;
    }
    return true;
}

void AcknowledgeAllRun::Finish()
{
    while (m_next < m_alarms.size())
        Take();
}

void AcknowledgeAllRun::Complete()
{
    if (m_done)
        std::exchange(m_done, {})(std::exchange(m_acknowledged, {}));
}
