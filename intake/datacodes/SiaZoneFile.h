#pragma once

#include <QString>

// The zone texts of one SIA account: "Information/SIA/<account>/Zones.SIA" of the data
// folder, a section per event code and section "General" for every event code.
namespace SiaZoneFile {

// The text of the zone for that event code, else the zone itself. The account comes from
// the wire: one that may not name a folder reads no file and is logged.
QString ZoneText(const QString& account, const QString& eventCode, const QString& zone);

}  // namespace SiaZoneFile
