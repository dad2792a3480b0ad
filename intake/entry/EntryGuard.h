#pragma once

#include <exception>

class cAlarm;

// Logs a step of the alarm entry that failed; the event goes on without it.
void LogEntryStepFailed(const cAlarm& alarm, const char* reason);

// Runs one step of the alarm entry for the event: whatever fails inside is logged and the
// entry goes on, since no failure may reach the decoder that called it.
template <typename Step>
void RunEntryStep(const cAlarm& alarm, Step&& step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        LogEntryStepFailed(alarm, failure.what());
    } catch (...) {
        LogEntryStepFailed(alarm, "");
    }
}
