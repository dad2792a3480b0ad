/*
 * Records each settings read into a list, but only between Start and Stop; outside a recording
 * Note does nothing. A station reset drops any recording in progress.
 */
#include "core/settings/SettingReadLog.h"

#include "core/settings/StationReset.h"

#include <optional>

namespace SettingReadLog {

namespace {

std::optional<QList<Read>>& Recording()
{
    static std::optional<QList<Read>> reads;
    return reads;
}

const StateResetRegistration readLogRegistration([] { Recording().reset(); });

}  // namespace

void Start()
{
    Recording().emplace();
}

QList<Read> Stop()
{
    // Without a running recording this returns an empty list.
    QList<Read> reads = Recording().value_or(QList<Read>());
    Recording().reset();
    return reads;
}

void Note(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    if (Recording())
        Recording()->append(Read{file, section, key, defaultValue});
}

}  // namespace SettingReadLog
