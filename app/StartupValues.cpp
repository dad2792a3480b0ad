/*
 * Brings the settings that were read into range and fills the ones left empty, editing the shared
 * ConfigValues in place.
 */
#include "app/StartupValues.h"

#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"

#include <algorithm>

void SettleConfigValues()
{
    ConfigValues& config = Config();
    config.SmallCommentSize = std::clamp<qint16>(config.SmallCommentSize, 0, 128);
    config.MaxAlarms = std::max<qint32>(config.MaxAlarms, 10);
    QString statuses = ReadSharedIni("Corvane", "StatusToBePassedToCorvane", "0,1,2,3,4");
    statuses.remove(u' ');
    // "0, 1,2" becomes "0,1,2,", so every entry ends with a comma.
    config.CorvaneStatusList = statuses + ',';
    config.AlarmLogFileName = config.AlarmLogFileName.trimmed();
    if (config.AlarmLogFileName.isEmpty())
        config.AlarmLogFileName = State().DataFolder + "Alarm.LOG";
}

// 0 also turns off retries. Any other value below 5, including a negative one, becomes 5.
void SettleCorvaneDelay()
{
    ConfigValues& config = Config();
    if (config.CorvaneDelayAndWaitForAck == 0)
        config.CorvaneRetryFailedTransmissions = false;
    else if (config.CorvaneDelayAndWaitForAck < 5)
        config.CorvaneDelayAndWaitForAck = 5;
}
