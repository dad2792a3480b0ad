/*
 * Asks the station server about files over the station link. Each request sends the command code
 * with the packed name or pattern and waits for the reply. Only a reply of Answered yields a
 * result, which is then read from the ClientLink() fields after the wait; any other reply gives
 * nullopt. Text and binary reads both return ReceivedFileText. WriteTextFile sends without waiting
 * and reports nothing.
 */
#include "link/ClientFileRequests.h"

#include "link/ClientLinkState.h"
#include "link/LinkEncoding.h"
#include "link/StationLinkClient.h"
#include "link/StationLinkCommand.h"

namespace ClientFileRequests {

namespace {

bool Ask(StationLinkClient& client, StationLinkCommand command, const QString& name)
{
    return client.SendRequestAndWait(CodeOf(command), PackShortString(name))
           == StationLinkClient::Reply::Answered;
}

}  // namespace

std::optional<QByteArray> ReadTextFile(StationLinkClient& client, const QString& path)
{
    if (!Ask(client, StationLinkCommand::READTEXTFILE, path))
        return std::nullopt;
    return ClientLink().ReceivedFileText;
}

std::optional<QByteArray> ReadBinaryFile(StationLinkClient& client, const QString& path)
{
    if (!Ask(client, StationLinkCommand::READBINARYFILE, path))
        return std::nullopt;
    return ClientLink().ReceivedFileText;
}

std::optional<DateValue> FileDateTimeStamp(StationLinkClient& client, const QString& path)
{
    if (!Ask(client, StationLinkCommand::FILEDATETIMESTAMP, path))
        return std::nullopt;
    return ClientLink().ReceivedFileTime;
}

std::optional<QStringList> ScanForFiles(StationLinkClient& client, const QString& pattern)
{
    if (!Ask(client, StationLinkCommand::SCANFORFILES, pattern))
        return std::nullopt;
    const QString& list = ClientLink().ReceivedFileList;
    // Splitting an empty QString would give one empty name, so an empty list is returned instead.
    return list.isEmpty() ? QStringList() : list.split(u'|');
}

void WriteTextFile(StationLinkClient& client, const QString& path, const QByteArray& text)
{
    // The path goes as a short string and the contents as a long string, appended in that order.
    client.SendToServer(CodeOf(StationLinkCommand::WRITETEXTFILE), PackShortString(path) + PackLongString(text));
}

}  // namespace ClientFileRequests
