#include "ports/ExportQueue.h"

#include "ports/decoders/ControlCharacters.h"
#include "ports/decoders/Kdm600ExportTelegram.h"

#include <algorithm>

namespace {

// The test interval was a 16-bit count of seconds; larger values saturate.
constexpr qint32 MaxTestInterval = 32767;

}  // namespace

void ExportQueue::Service(QList<c26ByteTelegram>& queue, DateValue& lastTransmission,
                          const ExportQueueSettings& settings, const DateValue& now, const Send& send,
                          const Dropped& dropped)
{
    if (queue.isEmpty()) {
        if (settings.TestTelegramInterval > 0 &&
            now >= lastTransmission.AddSeconds(std::min(settings.TestTelegramInterval, MaxTestInterval))) {
            send(QByteArray(1, ControlCharacters::BEL));
            lastTransmission = now;
        }
        return;
    }

    while (!queue.isEmpty()) {
        c26ByteTelegram& first = queue.first();
        if (first.m_NumberOfTransmissions > 0) {
            ++first.m_SendTimer;
            if (first.m_SendTimer < settings.Timeout)
                break;
        }
        if (first.m_NumberOfTransmissions > settings.Retries) {
            const c26ByteTelegram gone = queue.takeFirst();
            dropped(gone);
            continue;
        }
        first.m_SendTimer = 0;
        ++first.m_NumberOfTransmissions;
        // Built before sending: the queue is the decoder's too once events run.
        send(Kdm600ExportTelegram::Build(first, now));
        break;
    }
    // The test byte follows only a whole interval after the queue's last activity.
    lastTransmission = now;
}
