/*
 * Holds each pass's answers until the event records that pass wrote are settled, then sends them
 * in pass order. Release sends only from the front, so a later pass never overtakes an earlier
 * one, and the answers of a pass whose records failed go through unstored first.
 */
#include "ports/port/HeldAnswers.h"

#include "core/events/EventStoreSync.h"

#include <utility>

void HeldAnswers::Add(QList<QByteArray> answers, quint64 before, quint64 after)
{
    // A pass without answers is not kept, so it can never hold back later ones.
    if (answers.isEmpty())
        return;
    Pass pass;
    pass.answers = std::move(answers);
    pass.before = before;
    pass.after = after;
    m_Passes.push_back(std::move(pass));
}

void HeldAnswers::Settle(Pass& pass)
{
    // Once settled, a pass's state is not asked for again.
    if (pass.settled)
        return;
    const EventRecordsState state = EventRecordsSince(pass.before, pass.after);
    pass.settled = state != EventRecordsState::Waiting;
    pass.failed = state == EventRecordsState::Failed;
}

bool HeldAnswers::Release(const Send& send, const Unstored& unstored)
{
    for (Pass& pass : m_Passes)
        Settle(pass);
    // Stops at the first unsettled pass, even when passes behind it are settled.
    while (!m_Passes.empty() && m_Passes.front().settled) {
        const Pass pass = std::move(m_Passes.front());
        m_Passes.pop_front();
        for (const QByteArray& answer : pass.answers) {
            const QByteArray bytes = pass.failed ? unstored(answer) : answer;
            // An empty result, for instance from unstored, sends nothing.
            if (!bytes.isEmpty())
                send(bytes);
        }
    }
    // True while passes remain, so Release has to be called again.
    return !m_Passes.empty();
}
