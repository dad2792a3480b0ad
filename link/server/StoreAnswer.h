#pragma once

#include "link/server/ClientAnswer.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class cAlarm;
class StoredEventList;

// The answer to ALLEVENTS: one INITIALEVENT per event held when it was asked for, in the
// store's order. Each record is made when its turn comes, so it carries the event as it is
// then; a change made meanwhile also follows as its own frame, so the client ends the same.
class StoreAnswer : public ClientAnswer {
public:
    using Events = std::vector<std::shared_ptr<const cAlarm>>;

    // The events held at one look at the store, shared by the answers that start from it.
    struct Copy {
        Events events;
        quint64 removals = 0;
    };

    // Copying a large store touches every event, which takes tens of milliseconds; after a
    // restart every client asks at once. So answers asked for while events were only added
    // share one copy (last, while an answer still holds it) and copy only what came since;
    // last is made anew when it cannot serve.
    static std::unique_ptr<StoreAnswer> Of(const StoredEventList& store, std::weak_ptr<const Copy>& last);
    // Events added since, beyond which a new copy costs less than carrying them.
    static constexpr std::size_t MaxAdded = 4096;

    StoreAnswer(std::shared_ptr<const Copy> copy, Events added);

    Step Next(int& code, QByteArray& frame) override;
    qint64 BytesOwedAtLeast() const override;

private:
    std::shared_ptr<const Copy> m_copy;
    std::size_t m_copied;
    // The answer's own events behind the copy's; each is let go once sent, since the store
    // may have archived it meanwhile.
    Events m_added;
    std::size_t m_next = 0;
};
