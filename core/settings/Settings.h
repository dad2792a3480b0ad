#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The station's settings files. An empty file name is the station's own main settings file
// DataFolder + "Settings/Quelvar.INI". Values have at most 2047 characters.
QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file = QString());
void WriteIni(const QString& section, const QString& key, const QString& value,
              const QString& file = QString());
// One read of a settings file for many keys, each read as ReadIni reads it.
class SettingsFileRead {
public:
    explicit SettingsFileRead(const QString& file = QString());
    QString Value(const QString& section, const QString& key, const QString& defaultValue) const;

private:
    QString m_path;
};
// The main settings file under the shared folder.
QString ReadSharedIni(const QString& section, const QString& key, const QString& defaultValue);
// DataFolder + "Settings/" + port name + ".ini".
QString PortIniFile(const QString& portName);
QString ReadPortIni(const QString& portName, const QString& section, const QString& key,
                    const QString& defaultValue);

// The lines of one section of SharedFolder + file: not trimmed, empty lines and lines
// beginning with ";" left out. A missing file or section gives no lines.
QStringList ReadIniSectionLines(const QString& section, const QString& file);
// The same on a file given by its full path; an empty section lists the section names
// (each header line without its first and last character).
QStringList ReadIniFileSection(const QString& section, const QString& path);

// End of file, and also when the end cannot be tested.
bool SafeEOF(QIODevice* file);

// Column widths (twips) of one list into the own main settings file, section = the list's name.
void SaveColumnWidths(const QString& listName, const QList<int>& columnWidths);

// Copies each source folder file "*." + sourceExtension to targetFolder + its name up to
// and including the first "." + targetExtension, unless that target exists.
void CopyDefaultFiles(const QString& sourceFolder, const QString& sourceExtension,
                      const QString& targetFolder, const QString& targetExtension);

// The own main settings file's path.
QString MainSettingsFile();
// The same file as named, for reads and writes through Profile, which finds its spelling itself.
QString MainSettingsPath();
