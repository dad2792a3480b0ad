/*
 * Carries out the two id-code commands a client may send. Each reads the target translation and id
 * code from the payload, changes the id code, refreshes the translation view and sends the change
 * to all clients. ResetAliveTest needs only the target; SetServiceMode also reads a mode and two
 * dates, all read before anything changes.
 */
#include "link/server/ServerIdCodeCommands.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/TranslationStateFiles.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/NamedIdCode.h"
#include "link/server/ServerLinkCalls.h"
#include "link/wire/StationLinkCommand.h"

namespace ServerIdCodeCommands {

namespace {

constexpr qint32 FrameNotHandled = 5601;

void ShowChange(const NamedIdCode& target)
{
    TranslationView().UpdateIDCodeItem(*target.translation, *target.idCode);
    TranslationView().UpdateTranslationTreeIcons();
}

}  // namespace

bool ResetAliveTest(const QByteArray& payload, ServerLinkCalls& link)
{
    qsizetype pos = 0;
    NamedIdCode target;
    // A target that cannot be read, or that has no id code, returns false with no log line here.
    if (!NamedIdCode::Read(payload, pos, target) || !target.idCode)
        return false;
    // The order is: change the id code, show it, then send it to clients.
    target.RestartAliveTest();
    ShowChange(target);
    link.SendAliveTestResetToClients(target.translation->m_FileName, target.idCode->m_IdCode);
    return true;
}

bool SetServiceMode(const QByteArray& payload, ServerLinkCalls& link)
{
    qsizetype pos = 0;
    NamedIdCode target;
    qint16 mode = 0;
    DateValue begin;
    DateValue end;
    // Read whole before anything changes.
    if (!NamedIdCode::Read(payload, pos, target) || !target.idCode)
        return false;
    // Only a failure in these three fields is logged; a bad target returns above without a log
    // line.
    if (!GetIntFromBytes(payload, pos, mode) || !GetDateTimeFromBytes(payload, pos, begin)
        || !GetDateTimeFromBytes(payload, pos, end)) {
        WriteSysLog(GetText(FrameNotHandled) + u' ' + CommandWord(int(StationLinkCommand::SETSERVICEMODE)), 3);
        return false;
    }
    target.SetServiceMode(mode, begin, end);
    const cIDCode& idCode = *target.idCode;
    ShowChange(target);
    // The values sent are read back from the id code after SetServiceMode, not taken from the raw
    // mode and dates in the payload.
    link.SendServiceModeToClients(target.translation->m_FileName, idCode.m_IdCode, idCode.m_ServiceMode,
                                  idCode.m_ServicePeriodBegin, idCode.m_ServicePeriodEnd);
    // The id code is then passed to AppendServiceOut, and the id code list is redrawn.
    AppendServiceOut(target.translation.get(), target.idCode.get());
    TranslationView().RedrawIDCodeList();
    return true;
}

}  // namespace ServerIdCodeCommands
