#pragma once

#include "link/server/ClientAnswer.h"

#include <memory>
#include <vector>

class cAlarm;

// The answer to ALLEVENTS: one INITIALEVENT per event held when it was asked for, in the
// store's order. Each record is made when its turn comes, so it carries the event as it is
// then; a change made meanwhile also follows as its own frame, so the client ends the same.
class StoreAnswer : public ClientAnswer {
public:
    explicit StoreAnswer(std::vector<std::shared_ptr<const cAlarm>> events);

    Step Next(int& code, QByteArray& frame) override;
    qint64 BytesOwedAtLeast() const override;

private:
    std::vector<std::shared_ptr<const cAlarm>> m_events;
    std::size_t m_next = 0;
};
