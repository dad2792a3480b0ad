#pragma once

#include <QString>

// The caller's number of a modem's "+CLIP:" line, in the international form the station keeps.
class GsmCallerId {
public:
    static bool IsCallerLine(const QString& line);
    // defaultCountryCode begins with "00"; a national number (type 129) gets it for its "0".
    static QString Number(const QString& line, const QString& defaultCountryCode);
};
