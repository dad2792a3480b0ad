/*
 * Finds the translation and ID code a payload names, searching TranslationData by the exact file
 * name and then the exact code. Both members point at the held objects, so RestartAliveTest and
 * SetServiceMode change them in place. Those two need idCode set.
 */
#include "link/wire/NamedIdCode.h"

#include "intake/lookup/AliveTestTime.h"
#include "intake/translations/TranslationState.h"
#include "link/wire/LinkEncoding.h"
#include "platform/Clock.h"

bool NamedIdCode::Read(const QByteArray& payload, qsizetype& pos, NamedIdCode& named)
{
    QString name;
    QString code;
    if (!GetShortString(payload, pos, name) || !GetShortString(payload, pos, code))
        return false;
    // Reset first, so a name that is not held leaves both members empty and still returns true.
    named = NamedIdCode();
    for (const auto& translation : TranslationData().Translations) {
        if (translation->m_FileName != name)
            continue;
        named.translation = translation;
        for (const auto& idCode : translation->m_IdCodes) {
            if (idCode->m_IdCode == code) {
                named.idCode = idCode;
                break;
            }
        }
        // The search stops at the first translation with this name even when the code is not in
        // it.
        break;
    }
    return true;
}

void NamedIdCode::RestartAliveTest() const
{
    // The next expiry is computed from the current time and the ID code's own interval.
    idCode->m_NextAliveTestExpirationTime = AliveTestExpiry(Clock::Now(), idCode->m_AliveTestInterval);
    idCode->m_AliveTestIntervalHasExceeded = false;
}

void NamedIdCode::SetServiceMode(qint16 mode, const DateValue& begin, const DateValue& end) const
{
    idCode->m_ServiceMode = mode;
    idCode->m_ServicePeriodBegin = begin;
    idCode->m_ServicePeriodEnd = end;
    // A new service mode also clears the exceeded flag, just as a restarted alive test does.
    idCode->m_AliveTestIntervalHasExceeded = false;
}
