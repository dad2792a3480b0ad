/*
 * Applies two commands a client sends to the server, both naming a translation file and one of its
 * ID codes: reset the alive test, or set the service mode and period. Each finds its target by
 * exact names, changes it, refreshes the translation view and relays the new state to every client
 * through ServerLinkCalls. A false return means the target was not found or the payload could not
 * be read, and in that case nothing changes.
 */
#include "link/ServerIdCodeCommands.h"

#include "intake/calls/TranslationCalls.h"
#include "intake/lookup/AliveTestTime.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/TranslationStateFiles.h"
#include "link/LinkEncoding.h"
#include "link/ServerLinkCalls.h"
#include "platform/Clock.h"

namespace ServerIdCodeCommands {

namespace {

// Both pointers are empty when nothing matches; callers test idCode alone, because idCode is set
// only together with translation.
struct Target {
    std::shared_ptr<cTranslate> translation;
    std::shared_ptr<cIDCode> idCode;
};

// The translation and ID code the payload names first, both matched exactly.
Target Find(const QByteArray& payload, qsizetype& pos)
{
    QString name;
    QString code;
    if (!GetShortString(payload, pos, name) || !GetShortString(payload, pos, code))
        return {};
    for (const auto& translation : TranslationData().Translations) {
        if (translation->m_FileName != name)
            continue;
        for (const auto& idCode : translation->m_IdCodes) {
            if (idCode->m_IdCode == code)
                return {translation, idCode};
        }
        // The first translation with the name ends the search even without the code, so a later
        // translation with the same file name is never searched.
        return {};
    }
    return {};
}

void ShowChange(const Target& target)
{
    TranslationView().UpdateIDCodeItem(*target.translation, *target.idCode);
    TranslationView().UpdateTranslationTreeIcons();
}

}  // namespace

bool ResetAliveTest(const QByteArray& payload, ServerLinkCalls& link)
{
    qsizetype pos = 0;
    const Target target = Find(payload, pos);
    if (!target.idCode)
        return false;
    // The next expiry is counted from now and the exceeded flag is cleared, so the code counts as
    // alive again.
    target.idCode->m_NextAliveTestExpirationTime = AliveTestExpiry(Clock::Now(), target.idCode->m_AliveTestInterval);
    target.idCode->m_AliveTestIntervalHasExceeded = false;
    ShowChange(target);
    // Clients receive the names as stored on the server, so their own lookups match the same code.
    link.SendAliveTestResetToClients(target.translation->m_FileName, target.idCode->m_IdCode);
    return true;
}

bool SetServiceMode(const QByteArray& payload, ServerLinkCalls& link)
{
    qsizetype pos = 0;
    const Target target = Find(payload, pos);
    qint16 mode = 0;
    DateValue begin;
    DateValue end;
    // Read whole before anything changes.
    if (!target.idCode || !GetIntFromBytes(payload, pos, mode) || !GetDateTimeFromBytes(payload, pos, begin)
        || !GetDateTimeFromBytes(payload, pos, end))
        return false;
    // The values change only after every field has been read, so a short payload leaves the code
    // untouched.
    cIDCode& idCode = *target.idCode;
    idCode.m_ServiceMode = mode;
    idCode.m_ServicePeriodBegin = begin;
    idCode.m_ServicePeriodEnd = end;
    // Setting a service mode also clears the exceeded flag, as a reset does.
    idCode.m_AliveTestIntervalHasExceeded = false;
    ShowChange(target);
    // Clients receive the stored values, and only afterwards are the translation and code passed
    // to AppendServiceOut and the list redrawn.
    link.SendServiceModeToClients(target.translation->m_FileName, idCode.m_IdCode, idCode.m_ServiceMode,
                                  idCode.m_ServicePeriodBegin, idCode.m_ServicePeriodEnd);
    AppendServiceOut(target.translation.get(), target.idCode.get());
    TranslationView().RedrawIDCodeList();
    return true;
}

}  // namespace ServerIdCodeCommands
