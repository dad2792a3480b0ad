#pragma once

class cAlarm;

// The operator's or the station's acknowledgement: status 5 now, no list row until the
// caller shows it again, and the change stored and passed on.
void AcknowledgeEvent(cAlarm& alarm);
