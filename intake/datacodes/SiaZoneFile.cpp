/*
 * Looks a SIA zone up in the account's zone file, first in the event code's section and then in
 * "General", and falls back to the zone itself. An empty zone or a refused account returns the
 * zone without reading any file.
 */
#include "intake/datacodes/SiaZoneFile.h"

#include "intake/datacodes/DataCodeTexts.h"

#include "core/text/OutsideName.h"
#include "core/settings/StationState.h"
#include "platform/Profile.h"

namespace SiaZoneFile {

namespace {
constexpr qsizetype LongestValue = 255;
}  // namespace

QString ZoneText(const QString& account, const QString& eventCode, const QString& zone)
{
    // An event without a zone (an ASCII block) has nothing to look up.
    if (zone.isEmpty())
        return zone;
    if (!OutsideName::Accept(account, DataCodeTexts::ZoneFileAccountRefused))
        return zone;
    // Account "1234" reads Information/SIA/1234/Zones.SIA under the data folder.
    const QString path = State().DataFolder + QStringLiteral("Information/SIA/") + account + QStringLiteral("/Zones.SIA");
    const QString text = Profile::GetString(eventCode, zone, QString(), path).left(LongestValue);
    // An empty text in the event code's section counts as missing, so "General" is tried next.
    if (!text.isEmpty())
        return text;
    return Profile::GetString(QStringLiteral("General"), zone, zone, path).left(LongestValue);
}

}  // namespace SiaZoneFile
