/*
 * Fills the SIA fields of an event in two passes. Prepare runs once after the defaults: it stores
 * the code text and the block's parts, returns the event code and turns the working code into the
 * account. Decode runs for each translation tried and looks the event code up in that
 * translation's data-code file and the zone in the account's zone file. Decode parses the call's
 * original block every time, so each translation starts from the received text and not from an
 * earlier one's result.
 */
#include "intake/datacodes/SiaDecoder.h"

#include "intake/datacodes/DataCodeFile.h"
#include "intake/datacodes/DataCodeTexts.h"
#include "intake/lookup/LookupRules.h"
#include "intake/datacodes/SiaBlock.h"
#include "intake/datacodes/SiaModifiers.h"
#include "intake/datacodes/SiaZoneFile.h"
#include "intake/translations/cTranslate.h"

#include "core/text/LanguageTexts.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"
#include "intake/entry/EntryPort.h"

namespace SiaDecoder {

namespace {

// Skips only leading spaces, so a reset field " ab " becomes "ab " and then "AB " after
// upper-casing.
QString WithoutLeadingBlanks(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

}  // namespace

QString Prepare(cAlarm& alarm, QString& workingCode, const QString& extraText, const QString& objectId,
                const QString& siaModifier, const EntryPort* port, bool decodeErrorReport)
{
    // The received text of an undecodable message stays the stored code text as it is.
    const QString code = decodeErrorReport ? QString() : workingCode;
    // With block "NBA01", extra text "X" and account "1234", the stored text becomes
    // "#1234/NXBA01", because the extra text goes right after the block letter.
    if (!decodeErrorReport) {
        alarm.m_AlarmCodeToStore = u'#' + objectId + u'/';
        alarm.m_AlarmCodeToStore += extraText.isEmpty() ? code : code.left(1) + extraText + code.mid(1);
    }

    // With decodeErrorReport the code is empty, so the alarm code and zone come out empty and no
    // event code is returned.
    const SiaBlock block = SiaBlock::Parse(code);
    alarm.m_AlarmCode = code.mid(1);
    if (block.IsAscii())
        alarm.m_ExtraText = block.asciiText;
    else
        alarm.m_SIAAddress = block.zone;
    alarm.m_SIAModifier = siaModifier;
    // Only N and O blocks take the port's default SIA priority; any other letter keeps the
    // priority that the defaults set.
    if (port != nullptr && block.letter == u"N")
        alarm.m_Prio = QString::number(port->m_DefaultSIAPrioN);
    else if (port != nullptr && block.letter == u"O")
        alarm.m_Prio = QString::number(port->m_DefaultSIAPrioO);

    // This comes last because the account replaces the block as the text the ID code is cut from,
    // and the block parts above had to be read from the old code first.
    workingCode = objectId;
    return block.eventCode;
}

void Decode(cAlarm& alarm, const cTranslate& translation, const QString& code, const QString& siaModifier)
{
    const SiaBlock block = SiaBlock::Parse(code);
    const DataCodeFile dataCodes(translation.m_FileName);

    QString value;
    // Any letter other than N, O, E and A sets no status and looks nothing up.
    if (block.letter == u"N" || block.letter == u"O") {
        value = dataCodes.Value(QStringLiteral("Event"), block.eventCode, block.eventCode);
        alarm.m_SIAStatus = GetText(block.letter == u"N" ? DataCodeTexts::SiaNewEvent : DataCodeTexts::SiaOldEvent);
    } else if (block.letter == u"E") {
        value = dataCodes.Value(QStringLiteral("Environmental"), block.eventCode, block.eventCode);
        alarm.m_SIAStatus = GetText(DataCodeTexts::SiaEnvironmental);
    } else if (block.IsAscii()) {
        alarm.m_SIAStatus = GetText(DataCodeTexts::SiaAsciiBlock);
    }

    const DataCodeEntry entry = DataCodeEntry::Parse(value);
    alarm.m_TranslatedTypeCode = entry.typeText;
    // The reset type code is stored in upper case, whatever case the file uses.
    alarm.m_ResetTypeCode = WithoutLeadingBlanks(entry.second).toUpper();

    // The modifiers are translated again from the call's field for each translation, so one
    // translation's texts never feed the next.
    alarm.m_SIAModifier =
        TranslateSiaModifiers(siaModifier, [&](const QString& modifier) { return dataCodes.ModifierText(modifier); });
    // The zone as received is the key for every translation tried, not an earlier one's text.
    alarm.m_SIAAddress = SiaZoneFile::ZoneText(alarm.m_IdCode, block.eventCode, block.zone);
    alarm.m_TypeCode = block.eventCode;
    // An empty priority field leaves m_TranslatedPrio as an earlier step or translation left it.
    if (!entry.priority.isEmpty())
        alarm.m_TranslatedPrio = LookupRules::NumberText(Val(entry.priority));
}

}  // namespace SiaDecoder
