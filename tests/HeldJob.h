#pragma once

#include "platform/DeviceQueue.h"
#include "platform/TestGate.h"

#include <atomic>
#include <memory>

// A job that holds a device queue's worker until the test lets it go, as a device that stalls;
// its state outlives a test that failed, since the worker may.
struct HeldJob {
    struct State {
        TestGate gate;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<State> state = [] {
        auto held = std::make_shared<State>();
        held->gate.Hold(true);
        return held;
    }();

    DeviceQueue::Job Job() const
    {
        return [state = state] {
            state->gate.WaitWhileHeld();
            state->done = true;
            return QString();
        };
    }
    void Release() const { state->gate.Hold(false); }
    bool Done() const { return state->done; }
};
