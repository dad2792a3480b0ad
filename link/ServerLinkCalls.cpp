/*
 * Turns the server's station actions into frames. Each method builds the payload for an alarm, ID
 * code, translation or port tree and passes it to StationLinkServer::SendToClients. The frame goes
 * to one client by index or to the clients that mode selects. The bulk senders loop over the
 * stored translations or alarms and send one frame each.
 */
#include "link/ServerLinkCalls.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationState.h"
#include "link/IdCodeUpdatePayload.h"
#include "link/LinkEventRecord.h"
#include "link/StationLinkCommand.h"
#include "link/StationLinkServer.h"
#include "link/TranslationPayload.h"

ServerLinkCalls::ServerLinkCalls(StationLinkServer& server) : m_server(server) {}

void ServerLinkCalls::SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code)
{
    // Mode and clientIndex pass through unchanged; code chooses the command, for example NEWEVENT,
    // OLDEVENT or INITIALEVENT.
    m_server.SendToClients(mode, clientIndex, code, LinkEventRecord::Build(alarm));
}

void ServerLinkCalls::SendIDCodeToNetwork(int mode, int clientIndex, const cTranslate& translation,
                                          const cIDCode& idCode)
{
    m_server.SendToClients(mode, clientIndex, CodeOf(StationLinkCommand::UPDATEIDCODE),
                           IdCodeUpdatePayload::Build(translation.m_FileName, idCode));
}

void ServerLinkCalls::ShutDownServer()
{
    m_server.ShutDown();
}

void ServerLinkCalls::SendTranslationToClient(int clientIndex, const cTranslate& translation)
{
    // Too many ID or type codes only writes a level-3 system log entry with the file name; the
    // translation is still built and sent.
    if (translation.m_IdCodes.Count() > TranslationPayload::MaxRecords
        || translation.m_TypeCodes.size() > TranslationPayload::MaxRecords)
        WriteSysLog(GetText(5602) + u' ' + translation.m_FileName, 3);
    m_server.SendToClients(StationLinkServer::ToOneClient, clientIndex, CodeOf(StationLinkCommand::TRANSLATION),
                           TranslationPayload::Build(translation));
}

void ServerLinkCalls::SendAllTranslationsToClient(int clientIndex)
{
    // One TRANSLATION frame is sent per translation, in the collection's order.
    for (const auto& translation : TranslationData().Translations)
        SendTranslationToClient(clientIndex, *translation);
}

void ServerLinkCalls::SendTranslationTreeToClient(int clientIndex, const QList<PortTreePayload::Node>& nodes)
{
    m_server.SendToClients(StationLinkServer::ToOneClient, clientIndex, CodeOf(StationLinkCommand::PORTTREE),
                           PortTreePayload::Build(nodes));
}

void ServerLinkCalls::SendAllAlarmsToClient(int clientIndex)
{
    // Each stored alarm goes to the one client as an INITIALEVENT, which the client's mirror adds
    // with its new flag false.
    for (const auto& alarm : EventStore().Alarms)
        SendAlarmToNetwork(StationLinkServer::ToOneClient, clientIndex, *alarm,
                           CodeOf(StationLinkCommand::INITIALEVENT));
}
