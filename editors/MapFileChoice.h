#pragma once

#include <QString>

// The row dialog's map file chooser: where it starts, and what a chosen file makes of the
// map field. A file directly in the translation's maps folder is kept as its bare name;
// any other is kept as a path with "\", because "/" separates the parts of a map reference.
namespace MapFileChoice {

struct Start {
    QString fileName;
    QString folder;
    bool operator==(const Start&) const = default;
};

// mapsFolder ends in "/". With the field and the last chosen file both empty the chooser
// starts in the maps folder; with only the last chosen file, where the chooser last was.
Start StartOf(const QString& field, const QString& lastBrowsed, const QString& mapsFolder);
QString FieldOf(const QString& chosen, const QString& mapsFolder);

}  // namespace MapFileChoice
