/*
 * Finds the ID-code entry for an event, and can also report whether an entry up to that one names
 * the event's code as its reset code. Accepts and IsInService test single entries; ScanIDCodes
 * runs them over the collection's index lists.
 */
#include "intake/lookup/IDCodeScan.h"

bool CallerIdentity::Accepts(const cIDCode& idCode) const
{
    // Any caller is accepted when the setting is off or the entry has no originator. Otherwise a
    // missing or withheld number is refused, and a known number must equal the entry's own only
    // where the entry asks for that.
    if (!matchCLIDIfExisting || idCode.m_Originator.isEmpty())
        return true;
    if (originator.isEmpty() || originator == withheldText)
        return false;
    return !idCode.m_MatchCLIDToAcceptMessage || originator == idCode.m_Originator;
}

bool IsInService(const cIDCode& idCode, const DateValue& now)
{
    switch (idCode.m_ServiceMode) {
    case 3:
        return true;
    case 2:
        return idCode.m_ServicePeriodBegin < now && now < idCode.m_ServicePeriodEnd;
    case 1:
        return now < idCode.m_ServicePeriodEnd;
    default:
        return false;
    }
}

IDCodeScanResult ScanIDCodes(const IDCodeCollection& idCodes, const QString& eventIdCode, const CallerIdentity& caller,
                             bool checkResets, const DateValue& now)
{
    IDCodeScanResult result;
    const QString wanted = eventIdCode.toUpper();
    // Only entries of the event's ID code can match; the index gives them in file order.
    for (const qsizetype index : idCodes.IndexesOfCode(wanted)) {
        if (caller.Accepts(*idCodes.At(index))) {
            result.matchIndex = index;
            break;
        }
    }
    if (!checkResets)
        return result;
    if (wanted.isEmpty())
        return result;
    // Without a match every entry counts; a match at 4 limits the check to reset entries 0 to 4.
    const qsizetype last = result.matchIndex >= 0 ? result.matchIndex : idCodes.Count() - 1;
    for (const qsizetype index : idCodes.IndexesResetBy(wanted)) {
        // The loop stops at the first position past last, so the positions must come in rising
        // order.
        if (index > last)
            break;
        result.held = true;
        // held is set for any such entry, while only one in service sets resetTargetInService.
        if (IsInService(*idCodes.At(index), now))
            result.resetTargetInService = true;
    }
    return result;
}
