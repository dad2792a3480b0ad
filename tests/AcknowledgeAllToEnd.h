#pragma once

#include "core/events/EventOwner.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

// "Acknowledge all" run to its end, its slices between the loop's other work; the events it
// acknowledged.
inline EventOwner::Events AcknowledgeAll(int timeoutMs = 30000)
{
    std::optional<EventOwner::Events> acknowledged;
    QEventLoop loop;
    const bool started = StoredEvents().AcknowledgeAll([&](EventOwner::Events events) {
        acknowledged = std::move(events);
        loop.quit();
    });
    EXPECT_TRUE(started);
    if (started && !acknowledged) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!acknowledged) {
        ADD_FAILURE() << "acknowledge all did not end";
        StoredEvents().DropAcknowledgeAll();
    }
    return acknowledged.value_or(EventOwner::Events{});
}
