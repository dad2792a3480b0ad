#pragma once

#include <QList>
#include <QString>

// What the settings readers asked for, while a recording runs: the one list of keys and
// defaults that the shipped settings templates are checked against.
namespace SettingReadLog {

struct Read {
    QString file;
    QString section;
    QString key;
    QString defaultValue;
};

void Start();
// The reads since Start, in order; recording ends.
QList<Read> Stop();
void Note(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

}  // namespace SettingReadLog
