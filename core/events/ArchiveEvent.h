#pragma once

#include <memory>

class cAlarm;

// The event's line appended to the archive, then status Deleted stored and passed on and the
// event taken out of the store. False when the archive line cannot be written: the event then
// stays as it was, in memory and in its record, so that nothing is lost.
bool ArchiveEvent(const std::shared_ptr<cAlarm>& alarm);
