/*
 * Writes system-log entries to the day's files and the on-screen list, reloads that list from
 * today's file, and deletes dated log files that are past the save period. WriteSysLog gets its
 * date, time and file paths from a per-second cache (KeptTexts via TextsOf), which a state-reset
 * registration clears. Type 5 goes only to the alarm file. Every other type also becomes a list
 * entry, and the list is trimmed to LogViewSize after every write. PurgeOldDatedFiles reports each
 * deletion through WriteSysLog, so a purge adds type-2 lines to the day's log.
 */
#include "core/log/SystemLog.h"

#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/text/DailyFileName.h"
#include "core/log/DailyLogFiles.h"
#include "core/text/LanguageTexts.h"
#include "core/text/StringHelpers.h"
#include "core/log/SysLogLine.h"
#include "core/log/SysLogListModel.h"
#include "core/settings/StationReset.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "platform/ValueConversion.h"

#include <QFile>

namespace {
// The only type that skips the system-log list and is written to the alarm file instead of the
// system-log file.
constexpr qint16 AlarmFileEntry = 5;
constexpr qint32 FilePurgedText = 1045;

// The clock moves in whole seconds and a busy station writes many lines in each: the texts of
// a second are made once.
struct SecondTexts {
    // The time the cached texts were built for; a different value from Clock::Now() rebuilds all
    // of them.
    DateValue second;
    // Kept so that a change of the alarm folder within the same second still rebuilds the paths.
    QString alarmFolder;
    QString dateText;
    QString timeText;
    QString alarmFile;
    QString sysLogFile;
};

SecondTexts& KeptTexts()
{
    // Function-local static: one cache shared by every caller, created on first use.
    static SecondTexts texts;
    return texts;
}

// Resetting to a default object leaves dateText null, which forces the next TextsOf call to
// rebuild.
const StateResetRegistration secondTextsReset([] { KeptTexts() = {}; });

// The folders follow the data folder and the station's role.
const SecondTexts& TextsOf(const DateValue& now)
{
    SecondTexts& texts = KeptTexts();
    const QString alarmFolder = DailyLogFiles::AlarmFileFolder();
    // A null dateText means the cache is fresh or was reset. All four texts are rebuilt together,
    // so the date, the time and both paths always belong to the same second and folder.
    if (texts.dateText.isNull() || texts.second != now || texts.alarmFolder != alarmFolder) {
        texts.second = now;
        texts.alarmFolder = alarmFolder;
        texts.dateText = SysLogLine::DateText(now);
        texts.timeText = SysLogLine::TimeText(now);
        texts.alarmFile = DailyLogFiles::AlarmFilePath(now);
        texts.sysLogFile = DailyLogFiles::SysLogPath(now);
    }
    // The reference points into the shared cache, and a later call for another second overwrites
    // its fields.
    return texts;
}

}  // namespace

void WriteSysLog(const QString& text, qint16 type)
{
    const DateValue now = Clock::Now();
    const SecondTexts& texts = TextsOf(now);
    const QString dateText = texts.dateText;
    const QString timeText = texts.timeText;
    const QString oneLineText = AnsiTextFile::OneLine(text);
    QString file;
    // An alarm-file line is never added to the list, but the trim below still runs.
    if (type == AlarmFileEntry) {
        file = texts.alarmFile;
    } else {
        file = texts.sysLogFile;
        // The list gets the single-line text; wrapping it into rows happens in AddEntry.
        SysLogList().AddEntry(dateText, type, timeText, oneLineText);
    }
    DailyLogFiles::AppendReadOnly(file, SysLogLine::Format(type, dateText, timeText, oneLineText));
    // Runs after every write, so the list never holds more than LogViewSize rows for longer than
    // one call.
    SysLogList().TrimTo(Config().LogViewSize);
}

void LoadSysLogFile()
{
    const QString file = DailyLogFiles::SysLogFile(Clock::Now());
    if (!QFile::exists(file))
        return;
    QStringList lines;
    AnsiTextFile::ReadLines(file, lines);
    const QString separator = QStringLiteral(";");
    QList<SysLogRow> rows;
    rows.reserve(lines.size());
    for (const QString& line : lines) {
        // Field 0 is the type (through Val and CInt), then date, time and text. Each file line
        // becomes one unwrapped row, however long it is.
        rows.append(SysLogRow{GetField(line, 1, separator), CInt(Val(GetField(line, 0, separator))),
                              GetField(line, 2, separator), GetField(line, 3, separator)});
    }
    // A negative LogViewSize counts as 0, which empties the list. For example, 1500 lines with
    // LogViewSize 1000 drop the first 500 and keep the newest 1000.
    const qint32 keep = std::max<qint32>(Config().LogViewSize, 0);
    if (rows.size() > keep)
        rows.remove(0, rows.size() - keep);
    SysLogList().SetRows(rows);
}

void PurgeOldDatedFiles(const QString& folder, const QString& extension)
{
    const qint32 savePeriod = Config().LogFileSavePeriod;
    // A negative period keeps every file.
    if (savePeriod < 0)
        return;
    const QString resolvedFolder = PathResolver::Resolve(folder);
    const DateValue now = Clock::Now();
    for (const QString& name : PathResolver::ListFiles(resolvedFolder, QStringLiteral("*") + extension)) {
        DateValue day;
        // Names that DayOf cannot read as a dated name are left alone.
        if (!DailyFileName::DayOf(name, extension, day))
            continue;
        // A file exactly savePeriod days old is kept. With a period of 30, an age of 30 stays and
        // an age of 31 is removed.
        if (DailyFileName::AgeInDays(now, day) <= savePeriod)
            continue;
        // Plain concatenation; the folder must end in "/".
        const QString path = resolvedFolder + name;
        // The file is made writable before removal. A removal that fails is skipped without a log
        // line.
        DailyLogFiles::MakeWritable(path);
        if (QFile::remove(path))
            WriteSysLog(GetText(FilePurgedText) + QStringLiteral(" (") + path + QLatin1Char(')'), 2);
    }
}

void PurgeDailyLogFiles()
{
    // ".LOG" files in the system-log folder, then ".ALM" files in the alarm folder.
    PurgeOldDatedFiles(DailyLogFiles::SysLogFolder(), QStringLiteral(".LOG"));
    PurgeOldDatedFiles(DailyLogFiles::AlarmFileFolder(), QStringLiteral(".ALM"));
}
