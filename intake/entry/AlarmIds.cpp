#include "intake/entry/AlarmIds.h"

#include "intake/entry/AlarmEntryState.h"
#include "intake/entry/EntryTexts.h"

#include "core/settings/ConfigValues.h"
#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/log/SystemLog.h"
#include "platform/Profile.h"
#include "platform/ValueConversion.h"

#include <algorithm>
#include <limits>
#include <utility>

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

// What this run has handed out, so a lost write or an old value saved over the file never
// makes a number come again.
struct AlarmIdFloor {
    bool known = false;
    // The number after the last one given.
    qint32 next = 0;
    // The file's value as last read: when it has not moved since, the write after it was lost.
    qint32 fileSeen = 0;
    // A write that keeps failing is logged once, until one succeeds again.
    bool failureLogged = false;
};

AlarmIdFloor& Floor()
{
    static AlarmIdFloor floor;
    return floor;
}

const StateResetRegistration alarmIdFloorRegistration([] { Floor() = AlarmIdFloor(); });

void LogNotSaved(const QString& path)
{
    WriteSysLog(GetText(EntryTexts::AlarmIdNotSaved) + QStringLiteral(" (") + path + u')', 3);
}

void NoteDeferredWrite(const QString& path, bool written)
{
    AlarmIdFloor& floor = Floor();
    if (written)
        floor.failureLogged = false;
    else if (!std::exchange(floor.failureLogged, true))
        LogNotSaved(path);
}

qint32 StoredNextAlarmId()
{
    return CLng(Val(ReadSharedIni(GeneralSection, NextAlarmIdKey, QStringLiteral("0"))));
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
    AlarmIdFloor& floor = Floor();
    const qint32 stored = StoredNextAlarmId();
    // The file may be raised by hand; a value behind this run's count, or one that did not
    // move since the last read, is not taken.
    const bool behind = floor.known && (stored == floor.fileSeen || stored < floor.next);
    const qint32 id = behind ? floor.next : stored;
    floor = {true, NextAlarmId(id, Config().WidthForNumber), stored, floor.failureLogged};
    // Not synced per event: a crash that loses it is mended at the next start from the store.
    Profile::WriteStringDeferred(GeneralSection, NextAlarmIdKey, QString::number(floor.next), MainSettingsPath(),
                                 &NoteDeferredWrite);
    return id;
}

void RaiseNextAlarmIdAboveStore()
{
    if (State().IsNetworkClient)
        return;
    // Held events have their numbers too.
    const auto& held = EntryState().PendingResetEvents;
    if (EventStore().Alarms.empty() && held.empty())
        return;
    qint32 highest = 0;
    for (const std::shared_ptr<const cAlarm>& alarm : EventStore().Alarms)
        highest = std::max(highest, alarm->m_AlarmId);
    for (const std::shared_ptr<cAlarm>& alarm : held)
        highest = std::max(highest, alarm->m_AlarmId);
    const qint64 wanted = qint64(highest) + 1;
    // After the last number the count starts again at 0; then the store cannot tell.
    if (wanted >= Limit(Config().WidthForNumber))
        return;
    const qint32 stored = StoredNextAlarmId();
    if (stored >= wanted)
        return;
    // Numbers stay above the store even when the file cannot take the raised value.
    const bool written = Profile::WriteString(GeneralSection, NextAlarmIdKey, QString::number(wanted), MainSettingsFile());
    Floor() = {true, qint32(wanted), stored, !written};
    if (!written)
        LogNotSaved(MainSettingsFile());
}
