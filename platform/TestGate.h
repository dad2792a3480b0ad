#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// For tests: a gate that a worker passes on its way to the disk, which a test may hold closed
// to stand for a disk that stalls. A test that forgets it does not keep the worker for good.
class TestGate {
public:
    static constexpr auto LongestHold = std::chrono::seconds(30);

    void Hold(bool hold)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_held = hold;
        }
        m_released.notify_all();
    }

    void WaitWhileHeld()
    {
        std::unique_lock lock(m_mutex);
        m_released.wait_for(lock, LongestHold, [this] { return !m_held; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};
