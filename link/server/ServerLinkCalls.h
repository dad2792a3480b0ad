#pragma once

#include "core/calls/StationLinkCalls.h"
#include "platform/DateValue.h"
#include "intake/calls/TranslationCalls.h"
#include "link/server/StoreAnswer.h"
#include "link/wire/PortTreePayload.h"

#include <QList>
#include <functional>

class StationLinkServer;
class cTranslate;

// The server station's payload senders: events, ID-code updates, translations and the port
// tree, each built as its record and sent through the server's client slots. StationLinkHost
// hands the server's calls to it and installs it with SetTranslationLink.
class ServerLinkCalls : public TranslationLinkCalls {
public:
    explicit ServerLinkCalls(StationLinkServer& server);

    void SendAlarmToNetwork(int mode, int clientIndex, const cAlarm& alarm, qint16 code);
    void SendIDCodeToNetwork(int mode, int clientIndex, const cTranslate& translation, const cIDCode& idCode) override;
    void SendServiceModeToClients(const QString& translationName, const QString& idCode, qint16 serviceMode,
                                  const DateValue& periodBegin, const DateValue& periodEnd);
    void DropSilentClients(qint32 silenceLimitSeconds);

    // RESETALIVETESTTIMER with the translation and ID code to every client.
    void SendAliveTestResetToClients(const QString& translationName, const QString& idCode);
    void ResendTranslationsToClients();
    void ShutDownServer();

    // Every loaded translation, in their order.
    void SendAllTranslationsToClient(int clientIndex);
    // The nodes of the translation tree, in the tree's order.
    void SendTranslationTreeToClient(int clientIndex, const QList<PortTreePayload::Node>& nodes);
    // Where the nodes of the translation tree come from: the window that shows the tree.
    void SetTranslationTreeSource(std::function<QList<PortTreePayload::Node>()> source);
    // The tree's nodes now; none without a source.
    QList<PortTreePayload::Node> TranslationTree() const;
    // Every stored event as INITIALEVENT, in the store's order.
    void SendAllAlarmsToClient(int clientIndex);
    // The last frame of an answer to INITIALDATA or ALLEVENTS.
    void SendClosePending(int clientIndex);

private:
    StationLinkServer& m_server;
    std::function<QList<PortTreePayload::Node>()> m_treeSource;
    // The store as the last ALLEVENTS under way found it.
    std::weak_ptr<const StoreAnswer::Copy> m_storeCopy;
};
