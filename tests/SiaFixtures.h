#pragma once

#include "TestSupport.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"

#include <QFile>
#include <QString>

// The files of tests/fixtures/sia in a temporary data folder, and its language texts loaded.
namespace SiaFixtures {

// The fixture language "913"; the program folder is left as it was.
inline void LoadLanguage()
{
    const QString programFolder = State().ProgramFolder;
    State().ProgramFolder = Fixture(QStringLiteral("sia/"));
    WriteIni(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("913"));
    LoadLanguageFile();
    State().ProgramFolder = programFolder;
}

// A fixture file copied to relative under the data folder.
inline void Install(const TempDataFolder& folder, const QString& fixture, const QString& relative)
{
    QFile source(Fixture(QStringLiteral("sia/") + fixture));
    source.open(QIODevice::ReadOnly);
    folder.Write(relative, source.readAll());
}

// The fixture zone file as the zone file of the account.
inline void InstallZones(const TempDataFolder& folder, const QString& account)
{
    Install(folder, QStringLiteral("Zones.SIA"),
            QStringLiteral("Information/SIA/") + account + QStringLiteral("/Zones.SIA"));
}

}  // namespace SiaFixtures
