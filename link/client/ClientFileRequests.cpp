/*
 * Each request sends its command with the path or pattern packed as a short string, then waits on
 * the station link. On success it returns what the answer's handler left in the shared
 * ClientLink() fields. The write is the only call that does not wait.
 */
#include "link/client/ClientFileRequests.h"

#include "core/calls/StationLinkCalls.h"
#include "link/client/ClientLinkState.h"
#include "link/wire/LinkEncoding.h"
#include "link/wire/StationLinkCommand.h"

namespace ClientFileRequests {

namespace {

bool Ask(StationLinkCommand command, const QString& name)
{
    return StationLink().SendRequestAndWait(CodeOf(command), PackShortString(name));
}

}  // namespace

std::optional<QByteArray> ReadTextFile(const QString& path)
{
    // If the wait fails, no value is returned, so a stale ReceivedFileText from an earlier file is
    // never handed out.
    if (!Ask(StationLinkCommand::READTEXTFILE, path))
        return std::nullopt;
    // The field is read straight after the wait, before any later request can replace it.
    return ClientLink().ReceivedFileText;
}

std::optional<QByteArray> ReadBinaryFile(const QString& path)
{
    if (!Ask(StationLinkCommand::READBINARYFILE, path))
        return std::nullopt;
    return ClientLink().ReceivedFileText;
}

std::optional<DateValue> FileDateTimeStamp(const QString& path)
{
    if (!Ask(StationLinkCommand::FILEDATETIMESTAMP, path))
        return std::nullopt;
    return ClientLink().ReceivedFileTime;
}

std::optional<QStringList> ScanForFiles(const QString& pattern)
{
    if (!Ask(StationLinkCommand::SCANFORFILES, pattern))
        return std::nullopt;
    const QString& list = ClientLink().ReceivedFileList;
    // An empty list gives no names; splitting an empty string would give one empty name.
    return list.isEmpty() ? QStringList() : list.split(u'|');
}

void WriteTextFile(const QString& path, const QByteArray& text)
{
    // The payload is the path as a short string followed by the text as a long string.
    StationLink().SendToServer(CodeOf(StationLinkCommand::WRITETEXTFILE), PackShortString(path) + PackLongString(text));
}

}  // namespace ClientFileRequests
