#pragma once

#include <memory>
#include <vector>

class cAlarm;

// The operator's or the station's acknowledgement: status 5 now, no list row until the
// caller shows it again, and the change stored and passed on.
void AcknowledgeEvent(cAlarm& alarm);

// Every stored event not yet acknowledged, acknowledged as above; those events, in the store's
// order, for the lists to show. Events that join the store meanwhile are left for later.
std::vector<std::shared_ptr<cAlarm>> AcknowledgeAllEvents();
