/*
 * Expands an alarm text template into the text of one event, or into its column headings. Each
 * distinct template text is scanned once into items, each placeholder's field index is looked up
 * at that time, and the result is kept in a most-recently-used list of at most 32 entries that a
 * state reset empties. FormatAlarmTemplate walks the items in order. Text is copied as written,
 * directives wait for the next value, and placeholders become a field value from FieldValue or a
 * heading text. Each value is then cut to its range and width, and the waiting directives are
 * applied to it. Two fields read their text from information files below the shared or data
 * folder.
 */
#include "core/templates/AlarmTemplate.h"

#include "core/templates/AlarmFieldKeys.h"
#include "core/text/AnsiTextFile.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/templates/TemplateScanner.h"
#include "core/events/cAlarm.h"
#include "platform/DateFormat.h"
#include "platform/PathResolver.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

namespace {

// Language text number handed to OutsideName::Accept with each name it checks.
constexpr qint32 InformationNameRefusedText = 5400;

QString WholeNumber(qint64 number)
{
    return QString::number(number);
}

QString Flag(bool flag)
{
    // A set flag is written as -1 and a clear one as 0, so a repeated event gives "-1".
    return WholeNumber(flag ? -1 : 0);
}

// The names come from the wire; one that could leave the information folder is refused.
bool AcceptNames(const QStringList& names)
{
    // One refused name stops the whole read, and InformationText then returns empty.
    for (const QString& name : names) {
        if (!OutsideName::Accept(name, InformationNameRefusedText))
            return false;
    }
    return true;
}

// The file's lines joined with a backslash and "n"; empty lines at the start add no separator.
QString InformationText(const QString& folder, const QStringList& names)
{
    if (!AcceptNames(names))
        return QString();
    // The path is the folder, then "Information/", then the names joined by '/', then ".TXT", so
    // names {"Map", "12"} give "<folder>Information/Map/12.TXT" before PathResolver resolves it.
    const QString path = PathResolver::Resolve(folder + QStringLiteral("Information/") + names.join(u'/') +
                                               QStringLiteral(".TXT"));
    QStringList lines;
    // An unreadable file gives empty text, the same as a refused name.
    if (!AnsiTextFile::ReadLines(path, lines))
        return QString();
    QString text;
    for (const QString& line : lines) {
        // The separator is the two characters backslash and n, not a line break. The test is on
        // the text built so far, so lines "", "A", "", "B" give "A\n\nB": the leading empty line
        // is dropped, while the inner one keeps its separator.
        if (!text.isEmpty())
            text += QStringLiteral("\\n");
        text += line;
    }
    return text;
}

QString FieldValue(int field, const cAlarm& alarm, const QString& dateFormat, const QString& timeFormat)
{
    using namespace AlarmFieldKeys;
    // Count and any index outside the enum reach the default and give empty text.
    switch (field) {
    case Status: return WholeNumber(alarm.m_Status);
    case Repeated: return Flag(alarm.m_Repeated);
    case Date: return FormatDate(alarm.m_TimeStamp, dateFormat);
    case Time: return FormatDate(alarm.m_TimeStamp, timeFormat);
    case AckDate: return FormatDate(alarm.m_AckedTime, dateFormat);
    case AckTime: return FormatDate(alarm.m_AckedTime, timeFormat);
    case ProtocolType: return alarm.m_ProtocolType;
    case Prio: return alarm.m_Prio;
    case IdCode: return alarm.m_IdCode;
    case TypeCode: return alarm.m_TypeCode;
    case AlarmCode: return alarm.m_AlarmCode;
    case AlarmCodeToStore: return alarm.m_AlarmCodeToStore;
    case ExtraText: return alarm.m_ExtraText;
    case TrPrio: return alarm.m_TranslatedPrio;
    case TrTypeCode: return alarm.m_TranslatedTypeCode;
    case TrIdCode: return alarm.m_TranslatedIDCode;
    case TrMapName: return alarm.m_TranslatedMapName;
    case TrFile: return alarm.m_TranslationFile;
    case RstTypeCode: return alarm.m_ResetTypeCode;
    case FilePointer: return WholeNumber(alarm.m_FilePointer);
    case SiaStatus: return alarm.m_SIAStatus;
    case SiaAddress: return alarm.m_SIAAddress;
    case SiaModifier: return alarm.m_SIAModifier;
    case User: return alarm.m_User;
    // A flag is -1 when set; this key shows it without the sign.
    case SentToCorvane: return WholeNumber(alarm.m_SentToCorvane ? 1 : 0);
    case ArrivedDate: return FormatDate(alarm.m_ArrivedTime, dateFormat);
    case ArrivedTime: return FormatDate(alarm.m_ArrivedTime, timeFormat);
    case SmallComment: return alarm.m_SmallComment;
    case Originator: return alarm.m_Originator;
    // The alarm lists number their rows themselves.
    case Number: return QString();
    case PortDescription: return alarm.m_PortDescription;
    case ObjectComments:
        // The object comment file is looked up by translation file and id code below the shared
        // folder. The type-specific file below adds the type code as a third level and is read
        // from the data folder.
        return InformationText(State().SharedFolder, {alarm.m_TranslationFile, alarm.m_IdCode});
    case Customer: return alarm.m_Customer;
    case LineCardNumber: return alarm.m_LineCardNumber;
    case ObjectSpecificTypeCode:
        return InformationText(State().DataFolder, {alarm.m_TranslationFile, alarm.m_IdCode, alarm.m_TypeCode});
    case AlarmId: return WholeNumber(alarm.m_AlarmId);
    case DateTime:
        // The date and time parts are formatted separately and joined by one space.
        return FormatDate(alarm.m_TimeStamp, dateFormat) + u' ' + FormatDate(alarm.m_TimeStamp, timeFormat);
    case AckDateTime:
        return FormatDate(alarm.m_AckedTime, dateFormat) + u' ' + FormatDate(alarm.m_AckedTime, timeFormat);
    case RstIdCode: return alarm.m_ResetIdCode;
    case ObjectInformation: return alarm.m_ObjectInformation;
    default: return QString();
    }
}

// A template cut into items, with the field of each placeholder found once.
struct ScannedTemplate {
    struct Item {
        TemplateItem item;
        // -1 for every item that is not a placeholder, and for a placeholder naming no field.
        int field = -1;
    };
    // The whole template text is the cache key and is compared exactly.
    QString text;
    std::vector<Item> items;
};

// The templates come from the settings, a few of them used for every event; scanning one
// again for each event was a good part of what an event cost. A changed setting is another
// text, so it is scanned when first used.
constexpr size_t MaxScannedTemplates = 32;

std::deque<std::shared_ptr<const ScannedTemplate>>& ScannedTemplates()
{
    // The front entry is the one used most recently, and the back entry is the first to be
    // dropped.
    static std::deque<std::shared_ptr<const ScannedTemplate>> scanned;
    return scanned;
}

// Clearing only drops the list's pointers, so a caller already holding an entry keeps it alive.
const StateResetRegistration scannedTemplatesReset([] { ScannedTemplates().clear(); });

std::shared_ptr<const ScannedTemplate> Scanned(const QString& text)
{
    auto& kept = ScannedTemplates();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        // Linear search over at most 32 entries. A hit moves to the front, so the back always
        // holds the entry unused for longest.
        if ((*it)->text == text) {
            std::shared_ptr<const ScannedTemplate> found = *it;
            if (it != kept.begin()) {
                kept.erase(it);
                kept.push_front(found);
            }
            return found;
        }
    }
    auto scanned = std::make_shared<ScannedTemplate>();
    scanned->text = text;
    // Placeholder names are upper-cased here because FieldOf expects upper case, which makes
    // template keys case-insensitive.
    for (TemplateItem& item : TemplateScanner::Scan(text, TemplateScanner::Directives::On)) {
        const int field = item.kind == TemplateItem::Kind::Placeholder ? AlarmFieldKeys::FieldOf(item.name.toUpper()) : -1;
        scanned->items.push_back({std::move(item), field});
    }
    kept.push_front(scanned);
    // With a 33rd entry the back entry is dropped; the new entry just placed at the front stays.
    if (kept.size() > MaxScannedTemplates)
        kept.pop_back();
    return scanned;
}

}  // namespace

QString AlarmFieldValue(int field, const cAlarm& alarm, const QString& dateFormat, const QString& timeFormat)
{
    return FieldValue(field, alarm, dateFormat, timeFormat);
}

QString FormatAlarmTemplate(const QString& Template, const QString& DateFormat, const QString& TimeFormat,
                            const cAlarm* Alarm, bool AsHeadings)
{
    QString result;
    // Directives wait for the next placeholder that is replaced and then apply in order.
    QList<const TemplateItem*> pending;
    // Holding this pointer keeps the items, and the directive pointers queued into them, valid for
    // the whole loop even if the cache drops the entry meanwhile.
    const std::shared_ptr<const ScannedTemplate> scanned = Scanned(Template);
    for (const ScannedTemplate::Item& scannedItem : scanned->items) {
        const TemplateItem& item = scannedItem.item;
        QString value;
        switch (item.kind) {
        case TemplateItem::Kind::Text:
            // Plain text is neither cut nor edited, and queued directives stay queued past it. For
            // "[dir]abc[Date]", the directive edits the date and not "abc".
            result += item.written;
            continue;
        case TemplateItem::Kind::Directive:
            pending.append(&item);
            continue;
        case TemplateItem::Kind::CharacterCode:
            // A character code counts as a replaced value, so it takes range, width and the queued
            // directives.
            value = item.character;
            break;
        case TemplateItem::Kind::Placeholder: {
            const int field = scannedItem.field;
            // An unknown placeholder is copied as written and does not use up the queued
            // directives.
            if (field < 0) {
                result += item.written;
                continue;
            }
            // Heading mode ignores the event. With neither heading mode nor an event the value
            // stays empty, yet a width of 5 still pads it to five blanks.
            if (AsHeadings)
                value = GetText(AlarmFieldKeys::HeadingText(field));
            else if (Alarm)
                value = FieldValue(field, *Alarm, DateFormat, TimeFormat);
            break;
        }
        }
        // The range is applied before the width, then each directive in template order works on
        // the previous one's output.
        value = item.WithRangeAndWidth(value);
        for (const TemplateItem* directive : pending)
            value = directive->EditedByDirective(value);
        // Cleared so each directive edits only the one value that follows it.
        pending.clear();
        result += value;
    }
    return result;
}
