#include "core/settings/Settings.h"

#include "core/text/AnsiTextFile.h"
#include "core/settings/SettingReadLog.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <optional>

namespace {

// The platform's reader took a buffer of 2048 characters, its last one the terminator.
constexpr qsizetype MaxValueLength = 2047;

const QString MainSettingsName = QStringLiteral("Settings/Quelvar.INI");

// Profile finds the file's spelling itself, once per read pass.
QString SettingsPath(const QString& file)
{
    return file.isEmpty() ? MainSettingsPath() : file;
}

// A header starts with "[" in its first column and holds a "]"; nothing for other lines.
std::optional<QStringView> HeaderName(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return line.sliced(1, close - 1);
}

QStringList SectionNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        // The whole header line without its first and last character, text after "]" included.
        if (HeaderName(line))
            names.append(line.sliced(1, line.size() - 2));
    }
    return names;
}

QStringList LinesOfSection(const QStringList& lines, const QString& section)
{
    QStringList found;
    bool inSection = false;
    for (const QString& line : lines) {
        if (const std::optional<QStringView> name = HeaderName(line)) {
            if (inSection)
                break;
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
        } else if (inSection && !line.isEmpty() && !line.startsWith(u';')) {
            found.append(line);
        }
    }
    return found;
}

}  // namespace

QString MainSettingsPath()
{
    return State().DataFolder + MainSettingsName;
}

QString MainSettingsFile()
{
    return PathResolver::Resolve(State().DataFolder + MainSettingsName);
}

QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file)
{
    return SettingsFileRead(file).Value(section, key, defaultValue);
}

SettingsFileRead::SettingsFileRead(const QString& file) : m_path(SettingsPath(file)) {}

// The file itself is read only when it has changed since its last read (Profile).
QString SettingsFileRead::Value(const QString& section, const QString& key, const QString& defaultValue) const
{
    SettingReadLog::Note(m_path, section, key, defaultValue);
    return Profile::GetString(section, key, defaultValue, m_path).left(MaxValueLength);
}

void WriteIni(const QString& section, const QString& key, const QString& value, const QString& file)
{
    // A failed write is lost silently, as the station has always had it.
    Profile::WriteString(section, key, value, SettingsPath(file));
}

QString ReadSharedIni(const QString& section, const QString& key, const QString& defaultValue)
{
    // A client without a share has no shared folder; a relative path would find a stray file.
    if (State().SharedFolder.isEmpty())
        return defaultValue.left(MaxValueLength);
    return ReadIni(section, key, defaultValue, State().SharedFolder + MainSettingsName);
}

QString ReadPortIni(const QString& portName, const QString& section, const QString& key,
                    const QString& defaultValue)
{
    return ReadIni(section, key, defaultValue, PortIniFile(portName));
}

QString PortIniFile(const QString& portName)
{
    return State().DataFolder + "Settings/" + portName + ".ini";
}

QStringList ReadIniSectionLines(const QString& section, const QString& file)
{
    if (State().SharedFolder.isEmpty())
        return {};
    return ReadIniFileSection(section, State().SharedFolder + file);
}

QStringList ReadIniFileSection(const QString& section, const QString& path)
{
    QStringList lines;
    if (!AnsiTextFile::ReadLines(PathResolver::Resolve(path), lines))
        return {};
    return section.isEmpty() ? SectionNames(lines) : LinesOfSection(lines, section);
}

bool SafeEOF(QIODevice* file)
{
    if (file == nullptr || !file->isOpen() || !file->isReadable())
        return true;
    return file->atEnd();
}

void SaveColumnWidths(const QString& listName, const QList<int>& columnWidths)
{
    // The event lists' first column is fixed and never saved; their keys count from it.
    const bool eventList = listName == u"ListView_Unacked" || listName == u"ListView_Acked";
    for (qsizetype i = eventList ? 1 : 0; i < columnWidths.size(); ++i) {
        const int width = columnWidths[i];
        const QString text = (width >= 0 ? QStringLiteral(" ") : QString()) + QString::number(width);
        WriteIni(listName, "Column" + QString::number(eventList ? i : i + 1), text);
    }
}

void CopyDefaultFiles(const QString& sourceFolder, const QString& sourceExtension,
                      const QString& targetFolder, const QString& targetExtension)
{
    const QDir source(PathResolver::Resolve(sourceFolder));
    for (const QString& name : PathResolver::ListFiles(sourceFolder, "*." + sourceExtension)) {
        // "a.b.Default_INI" becomes "a.INI"; the listed file itself is the one copied.
        const QString target = PathResolver::Resolve(targetFolder + name.first(name.indexOf(u'.') + 1) + targetExtension);
        if (QFileInfo::exists(target))
            continue;
        QFile::copy(source.filePath(name), target);
    }
}
