/*
 * Loads the shared translation objects from their files. LoadTranslation finds or creates the
 * translation, and it reads the files only while the translation's m_IsToBeDeleted mark is set.
 * ReadTranslationFiles then stamps and reads the ID-code file first, merging its lines into the
 * existing entries. Next it replaces the type codes from the type-code file. On the first load it
 * also restores the ".LastEvents" state and then starts the alive tests, in that order, so that
 * restored expiry times are in place before the missing ones are started. If the ID-code file
 * cannot be read, the rest is skipped and the loaded entries stay in use.
 */
#include "intake/translations/TranslationLoader.h"

#include "intake/lookup/AliveTestTime.h"
#include "intake/translations/TranslationFileFormat.h"
#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/TranslationStateLines.h"
#include "intake/translations/TranslationTexts.h"

#include "core/text/AnsiTextFile.h"
#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "core/log/SystemLog.h"
#include "platform/Clock.h"

#include <QFileInfo>
#include <QStringList>

using namespace TranslationFileFormat;

namespace {

// The file's last-modified time into stamp; a missing file leaves the stamp as it was.
void TakeStamp(const QString& path, DateValue& stamp)
{
    // The stamp is taken before the file is read, so a file that exists but fails to read still
    // updates it.
    const QFileInfo info(path);
    if (info.exists())
        stamp = DateValue::FromDateTime(info.lastModified());
}

void LogKeptEntries(const QString& path)
{
    WriteSysLog(GetText(TranslationTexts::FileNotReadEntriesKept) + " (" + path + ")", 3);
}

// Copies all ten numbers, so a format line with fewer numbers sets the rest to 0, start positions
// included, replacing the default of 1. Without any format line, the layout from the defaults or
// from an earlier read stays.
void ApplyLayout(cTranslate& translation, const CodeLayout& layout)
{
    translation.m_IdCode_Format_StartPos = layout.IdCodeStart;
    translation.m_IdCode_Format_Length = layout.IdCodeLength;
    translation.m_Prio_Format_StartPos = layout.PrioStart;
    translation.m_Prio_Format_Length = layout.PrioLength;
    translation.m_TypeCode_Format_StartPos = layout.TypeCodeStart;
    translation.m_TypeCode_Format_Length = layout.TypeCodeLength;
    translation.m_Group_Format_StartPos = layout.GroupStart;
    translation.m_Group_Format_Length = layout.GroupLength;
    translation.m_Zone_Format_StartPos = layout.ZoneStart;
    translation.m_Zone_Format_Length = layout.ZoneLength;
}

void ApplyIDCodeLine(cIDCode& entry, const IDCodeLine& line, const DateValue& now)
{
    // The ID code and the originator are not written here: they are the key by which
    // ReadIDCodeLines found or created the entry.
    entry.m_ObjectName = line.ObjectName;
    // Only a changed interval touches the alive test: a reload must not restart running tests.
    if (line.AliveTestInterval != entry.m_AliveTestInterval) {
        if (line.AliveTestInterval != 0) {
            // While the interval counts as exceeded, the expiry is left alone and only the new
            // interval is stored. For example, going from 0 to 15 with no excess schedules
            // AliveTestExpiry(now, 15).
            if (!entry.m_AliveTestIntervalHasExceeded)
                entry.m_NextAliveTestExpirationTime = AliveTestExpiry(now, line.AliveTestInterval);
        } else {
            entry.m_AliveTestIntervalHasExceeded = false;
            entry.m_NextAliveTestExpirationTime = DateValue();
        }
        entry.m_AliveTestInterval = line.AliveTestInterval;
    }
    entry.m_MapName = line.MapName;
    entry.m_KDM600ExportAlarmCode = line.KDM600ExportAlarmCode;
    entry.m_KDM600ExportProtocol = line.KDM600ExportProtocol;
    entry.m_Customer = line.Customer;
    entry.m_MatchCLIDToAcceptMessage = line.MatchCLIDToAcceptMessage;
    entry.m_MatchCLIDForAliveTest = line.MatchCLIDForAliveTest;
    entry.m_ResetIdCode = line.ResetIdCode;
    // Clearing the mark confirms that the file still describes the entry; entries that no line
    // reaches keep the mark they had.
    entry.m_IsToBeDeleted = false;
}

void ReadIDCodeLines(cTranslate& translation, const QStringList& lines, const DateValue& now)
{
    // Without this flag every "FORMAT=" line would reset the layout.
    bool layoutRead = false;
    for (const QString& rawLine : lines) {
        const QString line = TrimBlanks(rawLine);
        // Only the first layout line counts; a later one is an ordinary data line.
        if (!layoutRead && IsFormatLine(line)) {
            ApplyLayout(translation, ParseFormatLine(line));
            layoutRead = true;
            continue;
        }
        if (IsCommentLine(line))
            continue;
        // The code and originator come back in upper case, so "ab/x" and "AB/X" reach the same
        // entry.
        const IDCodeLine parsed = ParseIDCodeLine(line);
        // An ID code with an originator is an object of its own: the pair finds its entry.
        const qsizetype index = translation.m_IdCodes.IndexOf(parsed.IdCode, parsed.Originator);
        std::shared_ptr<cIDCode> entry;
        // A second line with the same code and originator finds the entry the first line created
        // and overwrites its fields, so the last such line wins.
        if (index >= 0) {
            entry = translation.m_IdCodes.At(index);
        } else {
            entry = std::make_shared<cIDCode>();
            entry->m_IdCode = parsed.IdCode;
            entry->m_Originator = parsed.Originator;
            translation.m_IdCodes.Append(entry);
        }
        ApplyIDCodeLine(*entry, parsed, now);
    }
    // Entries kept from before the reload may name other objects now.
    translation.m_IdCodes.ResetIdCodesChanged();
}

void ReadTypeCodeLines(cTranslate& translation, const QStringList& lines)
{
    // Type codes carry no run-time state, so they are dropped and built again in file order
    // instead of being merged.
    translation.m_TypeCodes.Clear();
    for (const QString& rawLine : lines) {
        const QString line = TrimBlanks(rawLine);
        if (IsCommentLine(line))
            continue;
        const TypeCodeLine parsed = ParseTypeCodeLine(line);
        auto entry = std::make_shared<cTypeCode>();
        entry->m_TypeCode = parsed.TypeCode;
        entry->m_Prio = parsed.Prio;
        entry->m_Name = parsed.Name;
        entry->m_ResetTypeCode = parsed.ResetTypeCode;
        translation.m_TypeCodes.Append(std::move(entry));
    }
}

// The entry a ".LastEvents" line belongs to; -1 when the translation has none.
qsizetype LastEventsEntry(const IDCodeCollection& idCodes, const TranslationStateLines::LastEventsLine& line)
{
    if (line.Originator)
        return idCodes.IndexOf(line.IdCode, *line.Originator);
    // A line whose eighth field is present but empty still takes the exact lookup above with an
    // empty originator, and does not reach this fallback.
    const qsizetype plain = idCodes.IndexOf(line.IdCode, QString());
    // Files written before originators were kept apart name only the ID code.
    return plain >= 0 ? plain : idCodes.IndexOfCode(line.IdCode);
}

void RestoreLastEvents(cTranslate& translation)
{
    QStringList lines;
    // A missing or unreadable file restores nothing; the entries keep what the ID-code file gave
    // them.
    if (!AnsiTextFile::ReadLines(TranslationFiles::LastEventsFile(translation.m_FileName), lines))
        return;
    for (const QString& line : lines) {
        const TranslationStateLines::LastEventsLine parsed = TranslationStateLines::ParseLastEventsLine(line);
        const qsizetype index = LastEventsEntry(translation.m_IdCodes, parsed);
        // Lines for codes the ID-code file no longer lists are skipped.
        if (index < 0)
            continue;
        // These saved values overwrite those ApplyIDCodeLine just set, for example replacing an
        // expiry computed from now with the saved one.
        cIDCode& entry = *translation.m_IdCodes.At(index);
        entry.m_LastIncomingEvent = parsed.LastIncomingEvent;
        entry.m_NextAliveTestExpirationTime = parsed.NextAliveTestExpirationTime;
        entry.m_AliveTestIntervalHasExceeded = parsed.AliveTestIntervalHasExceeded;
        entry.m_ServiceMode = parsed.ServiceMode;
        entry.m_ServicePeriodBegin = parsed.ServicePeriodBegin;
        entry.m_ServicePeriodEnd = parsed.ServicePeriodEnd;
    }
}

void StartAliveTests(cTranslate& translation, const DateValue& now)
{
    const bool restartAll = Config().ResetAliveTestTimers;
    for (const std::shared_ptr<cIDCode>& entry : translation.m_IdCodes) {
        // With ResetAliveTestTimers set, every test with an interval is restarted from now.
        // Otherwise only tests left at the zero date start, such as those with no saved line or a
        // saved expiry that did not parse.
        if (entry->m_AliveTestInterval > 0 && (restartAll || entry->m_NextAliveTestExpirationTime.IsZero())) {
            entry->m_NextAliveTestExpirationTime = AliveTestExpiry(now, entry->m_AliveTestInterval);
            entry->m_AliveTestIntervalHasExceeded = false;
        }
    }
}

void ReadTranslationFiles(cTranslate& translation, bool firstLoad)
{
    const QString& name = translation.m_FileName;
    const DateValue now = Clock::Now();

    const QString idCodePath = TranslationFiles::IDCodeFile(name);
    // Checked before TakeStamp changes the stamp, so it tells whether an earlier load stamped the
    // file. A first load that cannot read the file therefore logs nothing.
    const bool idCodesReadBefore = !translation.m_FileTimeStampIDCode.IsZero();
    TakeStamp(idCodePath, translation.m_FileTimeStampIDCode);
    QStringList lines;
    if (!AnsiTextFile::ReadLines(idCodePath, lines)) {
        // What was loaded stays in use, service modes included, rather than vanish with a
        // file that is being replaced or cannot be reached for a moment.
        for (const std::shared_ptr<cIDCode>& entry : translation.m_IdCodes)
            entry->m_IsToBeDeleted = false;
        if (idCodesReadBefore)
            LogKeptEntries(idCodePath);
        // Returning here also skips the type-code file and, on a first load, the restore of
        // ".LastEvents".
        return;
    }
    ReadIDCodeLines(translation, lines, now);

    const QString typeCodePath = TranslationFiles::TypeCodeFile(name);
    const bool typeCodesReadBefore = !translation.m_FileTimeStampTypeCode.IsZero();
    TakeStamp(typeCodePath, translation.m_FileTimeStampTypeCode);
    // On failure, type codes read before are kept and the failure is logged; a type-code file
    // never read yet leaves the collection empty.
    if (AnsiTextFile::ReadLines(typeCodePath, lines))
        ReadTypeCodeLines(translation, lines);
    else if (typeCodesReadBefore)
        LogKeptEntries(typeCodePath);
    else
        translation.m_TypeCodes.Clear();

    if (firstLoad) {
        RestoreLastEvents(translation);
        StartAliveTests(translation, now);
    }
}

}  // namespace

std::shared_ptr<cTranslate> LoadTranslation(const QString& name, bool firstLoad)
{
    // The lookup ignores case, so a later request for "north" gets the translation first asked for
    // as "North" and keeps that spelling.
    std::shared_ptr<cTranslate> translation = FindTranslation(name);
    if (!translation) {
        translation = std::make_shared<cTranslate>();
        // A new translation is marked so that the check below reads its files.
        translation->m_IsToBeDeleted = true;
        translation->m_FileName = name;
        TranslationData().Translations.append(translation);
    }
    // Read once per refresh, however many ports and slots name it.
    if (!translation->m_IsToBeDeleted)
        return translation;
    // A refused name reads no files, yet the translation is still confirmed and returned, empty if
    // it is new.
    if (TranslationFiles::AcceptName(name))
        ReadTranslationFiles(*translation, firstLoad);
    // Cleared even when reading failed, so later calls in the same refresh do not try again.
    translation->m_IsToBeDeleted = false;
    return translation;
}
