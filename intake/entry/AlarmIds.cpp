#include "intake/entry/AlarmIds.h"

#include "intake/entry/EntryTexts.h"

#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/Profile.h"
#include "platform/ValueConversion.h"

#include <algorithm>
#include <limits>

namespace {

const QString GeneralSection = QStringLiteral("General");
const QString NextAlarmIdKey = QStringLiteral("NextAlarmId");

constexpr qint64 NoDigitLimit = qint64(std::numeric_limits<qint32>::max()) + 1;

qint64 Limit(qint16 widthForNumber)
{
    // 10^9 is the largest power of ten below the 32-bit maximum.
    if (widthForNumber < 1 || widthForNumber > 9)
        return NoDigitLimit;
    qint64 limit = 1;
    for (qint16 digit = 0; digit < widthForNumber; ++digit)
        limit *= 10;
    return limit;
}

void LogNotSaved(const QString& path)
{
    WriteSysLog(GetText(EntryTexts::AlarmIdNotSaved) + QStringLiteral(" (") + path + u')', 3);
}

}  // namespace

qint32 NextAlarmId(qint32 current, qint16 widthForNumber)
{
    const qint64 next = qint64(current) + 1;
    return next >= Limit(widthForNumber) ? 0 : qint32(next);
}

qint32 GetNextAlarmId()
{
    if (State().IsNetworkClient)
        return 0;
    const qint32 id = CLng(Val(ReadSharedIni(GeneralSection, NextAlarmIdKey, QStringLiteral("0"))));
    const QString next = QString::number(NextAlarmId(id, Config().WidthForNumber));
    // Not synced per event: a crash that loses it is mended at the next start from the store.
    Profile::WriteStringDeferred(GeneralSection, NextAlarmIdKey, next, MainSettingsPath(), &LogNotSaved);
    return id;
}

void RaiseNextAlarmIdAboveStore()
{
    if (State().IsNetworkClient || EventStore().Alarms.empty())
        return;
    qint32 highest = 0;
    for (const std::shared_ptr<cAlarm>& alarm : EventStore().Alarms)
        highest = std::max(highest, alarm->m_AlarmId);
    const qint64 wanted = qint64(highest) + 1;
    // After the last number the count starts again at 0; then the store cannot tell.
    if (wanted >= Limit(Config().WidthForNumber))
        return;
    const qint64 next = CLng(Val(ReadSharedIni(GeneralSection, NextAlarmIdKey, QStringLiteral("0"))));
    if (next >= wanted)
        return;
    if (!Profile::WriteString(GeneralSection, NextAlarmIdKey, QString::number(wanted), MainSettingsFile()))
        LogNotSaved(MainSettingsFile());
}
