#pragma once

#include <QString>

// The version the station reports in its start line and its about window.
inline QString ProgramVersion()
{
    return QStringLiteral("3.0.03 ß6");
}
