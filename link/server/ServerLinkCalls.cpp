/*
 * Turns the server station's calls into link frames for its clients. Each method builds one
 * payload (an event record, an ID-code update, a service mode, a named ID code or the port tree)
 * and hands it to StationLinkServer. Short frames go through SendToClients. Long answers go
 * through QueueAnswer, which makes their frames a few at a time. The port tree comes from a source
 * function installed with SetTranslationTreeSource. m_storeCopy lets ALLEVENTS answers asked for
 * close together share one copy of the event store.
 */
#include "link/server/ServerLinkCalls.h"

#include "link/wire/NamedIdCode.h"

#include "core/events/EventStore.h"
#include "core/events/cAlarm.h"
#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationState.h"
#include "link/wire/IdCodeUpdatePayload.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/LinkEventRecord.h"
#include "link/wire/StationLinkCommand.h"
#include "link/server/StationLinkServer.h"
#include "link/server/StoreAnswer.h"
#include "link/server/TranslationsAnswer.h"

ServerLinkCalls::ServerLinkCalls(StationLinkServer& server) : m_server(server) {}

void ServerLinkCalls::SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code)
{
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

void ServerLinkCalls::SendAllTranslationsToClient(int clientIndex)
{
    // The answer makes one TRANSLATION frame per translation when the pump reaches it. Frames sent
    // to the slot later wait behind it.
    m_server.QueueAnswer(clientIndex, std::make_unique<TranslationsAnswer>(TranslationData().Translations));
}

void ServerLinkCalls::SendTranslationTreeToClient(int clientIndex, const QList<PortTreePayload::Node>& nodes)
{
    m_server.SendToClients(LinkSendMode::ToOneClient, clientIndex, CodeOf(StationLinkCommand::PORTTREE),
                           PortTreePayload::Build(nodes));
}

void ServerLinkCalls::SendAllAlarmsToClient(int clientIndex)
{
    // StoreAnswer::Of reuses the copy behind m_storeCopy while an earlier answer still holds it,
    // or replaces it. Because the pointer is weak, the copy is freed with the last answer that
    // uses it.
    m_server.QueueAnswer(clientIndex, StoreAnswer::Of(EventStore().Alarms, m_storeCopy));
}

void ServerLinkCalls::SendClosePending(int clientIndex)
{
    m_server.SendToClients(LinkSendMode::ToOneClient, clientIndex, CodeOf(StationLinkCommand::CLOSEPENDING), {});
}

void ServerLinkCalls::SendServiceModeToClients(const QString& translationName, const QString& idCode,
                                               qint16 serviceMode, const DateValue& periodBegin,
                                               const DateValue& periodEnd)
{
    // The client index is ignored for ToAllClients, so -1 stands for no slot.
    m_server.SendToClients(LinkSendMode::ToAllClients, -1, CodeOf(StationLinkCommand::SETSERVICEMODE),
                           NamedIdCode::PackServiceMode(translationName, idCode, serviceMode, periodBegin, periodEnd));
}

void ServerLinkCalls::SendAliveTestResetToClients(const QString& translationName, const QString& idCode)
{
    m_server.SendToClients(LinkSendMode::ToAllClients, -1, CodeOf(StationLinkCommand::RESETALIVETESTTIMER),
                           NamedIdCode::Pack(translationName, idCode));
}

void ServerLinkCalls::ResendTranslationsToClients()
{
    // Only connected slots get the removal and the fresh data.
    for (int slot = 0; slot < StationLinkServer::SlotCount; ++slot) {
        if (!m_server.IsConnected(slot))
            continue;
        // The REMOVE frames go first, so the client drops its old tree and translations before the
        // new ones come. The PORTTREE frame is sent after the translations answer is queued, so it
        // waits behind that answer and reaches the client after every translation.
        m_server.SendToClients(LinkSendMode::ToOneClient, slot, CodeOf(StationLinkCommand::REMOVEPORTTREE), {});
        m_server.SendToClients(LinkSendMode::ToOneClient, slot, CodeOf(StationLinkCommand::REMOVETRANSLATIONS),
                               {});
        SendAllTranslationsToClient(slot);
        SendTranslationTreeToClient(slot, TranslationTree());
    }
}

void ServerLinkCalls::DropSilentClients(qint32 silenceLimitSeconds)
{
    m_server.CheckSilentClients(silenceLimitSeconds);
}

void ServerLinkCalls::SetTranslationTreeSource(std::function<QList<PortTreePayload::Node>()> source)
{
    m_treeSource = std::move(source);
}

QList<PortTreePayload::Node> ServerLinkCalls::TranslationTree() const
{
    // Without a source the tree is an empty list, so PORTTREE then carries no nodes.
    return m_treeSource ? m_treeSource() : QList<PortTreePayload::Node>();
}
