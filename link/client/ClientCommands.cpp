/*
 * Applies each frame a client station receives from the server. Handle switches on the command
 * code and either updates the local translations, port tree, ID codes, events and login, or
 * completes the request the client is waiting on. The wait is shared state in ClientLink(): the
 * answer handlers store the received value and clear WaitingForReply and PendingRequest, but only
 * when the frame answers the pending request. A false return means the payload could not be read;
 * unknown codes and late answers are accepted and ignored.
 */
#include "link/client/ClientCommands.h"

#include "link/wire/PortTreePayload.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchState.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/TranslationState.h"
#include "link/client/ClientEventMirror.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/IdCodeUpdatePayload.h"
#include "link/wire/LinkEncoding.h"
#include "link/LinkSettings.h"
#include "link/wire/LinkUnixTime.h"
#include "link/wire/NamedIdCode.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/TranslationPayload.h"

namespace ClientCommands {

namespace {

constexpr qint32 ServerShutsDown = 1081;

using Cmd = StationLinkCommand;

// The translation is appended only when the whole payload parses, even if one with the same file
// name is already in the list.
bool Translation(const QByteArray& payload)
{
    auto translation = std::make_shared<cTranslate>();
    if (!TranslationPayload::Parse(payload, *translation))
        return false;
    TranslationData().Translations.append(translation);
    return true;
}

bool PortTree(const QByteArray& payload)
{
    QStringList nodes;
    if (!PortTreePayload::ParseStrings(payload, nodes))
        return false;
    MainWindowCalls& window = MainWindow();
    window.BuildTranslationTree(nodes);
    // The tree is rebuilt, so the current file is cleared, and the node saved when the tree was
    // removed is selected again.
    Dispatch().CurrentTranslationFile.clear();
    const QString& saved = ClientLink().SavedTranslationTreePath;
    if (!saved.isEmpty())
        window.SelectTranslationNode(saved, true);
    TranslationView().UpdateTranslationTreeIcons();
    return true;
}

void RemovePortTree()
{
    // The selected node is remembered before the tree goes, so the next PORTTREE can select it
    // again; an empty selection keeps the earlier saved path.
    const QString selected = MainWindow().ClearTranslationTree();
    if (!selected.isEmpty())
        ClientLink().SavedTranslationTreePath = selected;
}

bool ResetAliveTestTimer(const QByteArray& payload)
{
    qsizetype pos = 0;
    NamedIdCode named;
    if (!NamedIdCode::Read(payload, pos, named))
        return false;
    // A name that matches no local code still counts as a good frame; only the tree icons are
    // refreshed.
    if (named.idCode) {
        named.RestartAliveTest();
        TranslationView().UpdateIDCodeItem(*named.translation, *named.idCode);
    }
    TranslationView().UpdateTranslationTreeIcons();
    return true;
}

bool SetServiceMode(const QByteArray& payload)
{
    qsizetype pos = 0;
    NamedIdCode named;
    qint16 mode = 0;
    DateValue begin;
    DateValue end;
    if (!NamedIdCode::Read(payload, pos, named) || !GetIntFromBytes(payload, pos, mode)
        || !GetDateTimeFromBytes(payload, pos, begin) || !GetDateTimeFromBytes(payload, pos, end))
        return false;
    // An unknown code is accepted, and nothing changes.
    if (!named.idCode)
        return true;
    named.SetServiceMode(mode, begin, end);
    TranslationView().UpdateIDCodeItem(*named.translation, *named.idCode);
    TranslationView().UpdateTranslationTreeIcons();
    TranslationView().RedrawIDCodeList();
    return true;
}

bool UpdateIdCode(const QByteArray& payload)
{
    QString translationName;
    cIDCode update;
    if (!IdCodeUpdatePayload::Parse(payload, translationName, update))
        return false;
    // Parse has already checked the whole payload; the names are read again from the start to find
    // the local code, so this read's result is not needed.
    qsizetype pos = 0;
    NamedIdCode named;
    NamedIdCode::Read(payload, pos, named);
    if (!named.idCode)
        return true;
    cIDCode& idCode = *named.idCode;
    // This is compared before the overwrite, so the tree icons are redrawn only when the exceeded
    // state flips.
    const bool exceededChanged = idCode.m_AliveTestIntervalHasExceeded != update.m_AliveTestIntervalHasExceeded;
    // The collection indexes the code and originator; the code is not carried and stays.
    update.m_IdCode = idCode.m_IdCode;
    update.m_Originator = idCode.m_Originator;
    update.m_MatchCLIDToAcceptMessage = idCode.m_MatchCLIDToAcceptMessage;
    update.m_MatchCLIDForAliveTest = idCode.m_MatchCLIDForAliveTest;
    update.m_IsToBeDeleted = idCode.m_IsToBeDeleted;
    idCode = update;
    TranslationView().UpdateIDCodeItem(*named.translation, idCode);
    if (exceededChanged)
        TranslationView().UpdateTranslationTreeIcons();
    TranslationView().RedrawIDCodeList();
    return true;
}

bool Login(const QByteArray& payload)
{
    qsizetype pos = 0;
    qint32 level = 0;
    QString name;
    QString signature;
    if (!GetLongFromBytes(payload, pos, level) || !GetShortString(payload, pos, name)
        || !GetShortString(payload, pos, signature))
        return false;
    // The level is clamped to 0..32767 before narrowing, so 40000 becomes 32767 and -1 becomes 0.
    State().UserLevel = qint16(qBound<qint32>(0, level, 32767));
    ClientLink().LoggedInUserName = name;
    ClientLink().LoggedInUserSignature = signature;
    MainWindow().ApplyUserLevelRights();
    MainWindow().UpdateWindowTitle();
    return true;
}

void Logout()
{
    State().UserLevel = 0;
    ClientLink().LoggedInUserName.clear();
    ClientLink().LoggedInUserSignature.clear();
    MainWindow().ApplyUserLevelRights();
    MainWindow().UpdateWindowTitle();
    // After a logout the login form opens again when ViewLoginFormAutomatically is on.
    if (LinkConfig().ViewLoginFormAutomatically)
        MainWindow().Menu_File_Login_Click();
}

// Whether a frame with code answer is the answer to the request that waits. A frame that
// answers no waiting request (one that came after its request timed out) is not taken.
bool AnswersPendingRequest(Cmd answer)
{
    const ClientLinkState& link = ClientLink();
    if (!link.WaitingForReply)
        return false;
    const auto pending = static_cast<Cmd>(link.PendingRequest);
    // The initial-data and all-events requests end with a CLOSEPENDING frame; every other request
    // is answered by a frame with its own code.
    if (pending == Cmd::INITIALDATA || pending == Cmd::ALLEVENTS)
        return answer == Cmd::CLOSEPENDING;
    return answer == pending;
}

void EndWait()
{
    ClientLink().WaitingForReply = false;
    ClientLink().PendingRequest = 0;
}

// Text and binary reads share one payload form; answer must equal the pending code, so a text
// answer never completes a binary request.
bool FileText(const QByteArray& payload, Cmd answer)
{
    qsizetype pos = 0;
    QByteArray bytes;
    if (!GetLongString(payload, pos, bytes))
        return false;
    // A late answer is read but dropped, so it is not taken as the answer to a later request.
    if (!AnswersPendingRequest(answer))
        return true;
    ClientLink().ReceivedFileText = bytes;
    EndWait();
    return true;
}

bool FileTime(const QByteArray& payload)
{
    qsizetype pos = 0;
    qint32 seconds = 0;
    if (!GetLongFromBytes(payload, pos, seconds))
        return false;
    if (!AnswersPendingRequest(Cmd::FILEDATETIMESTAMP))
        return true;
    ClientLink().ReceivedFileTime = UnixTimeToDate(seconds);
    EndWait();
    return true;
}

bool FileList(const QByteArray& payload)
{
    qsizetype pos = 0;
    QString names;
    if (!GetShortString(payload, pos, names))
        return false;
    if (!AnswersPendingRequest(Cmd::SCANFORFILES))
        return true;
    // The names arrive as one string and are stored as they came.
    ClientLink().ReceivedFileList = names;
    EndWait();
    return true;
}

void ServerShutdown()
{
    // With a reconnect interval the lost link brings up the reconnect window instead.
    if (LinkConfig().NetworkReconnectInterval > 0)
        return;
    State().ShuttingDown = true;
    WriteSysLog(GetText(ServerShutsDown), 3);
    MainWindow().ShowMessage(GetText(ServerShutsDown), MsgBox::Exclamation);
    MainWindow().CloseStation();
}

}  // namespace

void RemoveTranslations()
{
    auto& translations = TranslationData().Translations;
    while (!translations.isEmpty()) {
        // The codes are cleared on the shared object itself, so any other holder of that
        // translation also sees it empty.
        translations.first()->m_IdCodes.Clear();
        translations.first()->m_TypeCodes.Clear();
        translations.removeFirst();
    }
}

bool Handle(const StationLinkFrame& frame)
{
    const QByteArray& payload = frame.Payload;
    switch (static_cast<Cmd>(frame.Code)) {
    case Cmd::TRANSLATION:
        return Translation(payload);
    case Cmd::PORTTREE:
        return PortTree(payload);
    case Cmd::CLOSEPENDING:
        // PendingRequest is read before EndWait clears it, so an ALLEVENTS wait marks the mirror's
        // store as taken; a CLOSEPENDING that no request waits for is ignored.
        if (AnswersPendingRequest(Cmd::CLOSEPENDING)) {
            if (static_cast<Cmd>(ClientLink().PendingRequest) == Cmd::ALLEVENTS)
                ClientEventMirror::StoreTaken();
            EndWait();
        }
        return true;
    case Cmd::INITIALEVENT:
        // Initial events are added with the new flag false, and NEWEVENT adds them with it true.
        return ClientEventMirror::AddEvent(payload, false);
    case Cmd::OLDEVENT:
        return ClientEventMirror::UpdateEvent(payload);
    case Cmd::NEWEVENT:
        return ClientEventMirror::AddEvent(payload, true);
    case Cmd::REMOVEPORTTREE:
        RemovePortTree();
        return true;
    case Cmd::REMOVETRANSLATIONS:
        RemoveTranslations();
        return true;
    case Cmd::RESETALIVETESTTIMER:
        return ResetAliveTestTimer(payload);
    case Cmd::SETSERVICEMODE:
        return SetServiceMode(payload);
    case Cmd::UPDATEIDCODE:
        return UpdateIdCode(payload);
    case Cmd::LOGIN:
        return Login(payload);
    case Cmd::LOGOUT:
        Logout();
        return true;
    case Cmd::READTEXTFILE:
    case Cmd::READBINARYFILE:
        return FileText(payload, static_cast<Cmd>(frame.Code));
    case Cmd::FILEDATETIMESTAMP:
        return FileTime(payload);
    case Cmd::SCANFORFILES:
        return FileList(payload);
    case Cmd::SERVERISSHUTTINGDOWN:
        ServerShutdown();
        return true;
    default:
        return true;
    }
}

}  // namespace ClientCommands
