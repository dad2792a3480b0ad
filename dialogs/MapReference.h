#pragma once

#include <QString>

// A map picture and a location on it: the file name (or a path with "\"), X and Y in picture
// pixels at 100 %, separated by "/". Without X and Y the reference has no location.
struct MapReference {
    QString FileName;
    qint32 X = 0;
    qint32 Y = 0;
    bool HasLocation = false;

    static MapReference Parse(const QString& reference);
    // A bare file name lies in the translation's maps folder; one with "\" is a path of its own.
    bool IsBareName() const { return !FileName.contains(u'\\'); }
};
