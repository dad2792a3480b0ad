/*
 * Reads, time-stamps and writes object files through file requests to the server. Each request
 * that gets no answer is logged under a language text with the printable path.
 */
#include "dialogs/LinkObjectFiles.h"

#include "link/client/ClientFileRequests.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "core/settings/StationState.h"
#include "core/text/OutsideName.h"

namespace {

constexpr qint32 FileRequestFailedText = 5670;

void LogNotReached(const QString& relativePath)
{
    WriteSysLog(GetText(FileRequestFailedText) + QStringLiteral(" (") + OutsideName::Printable(relativePath) + u')', 3);
}

}  // namespace

// The server answers a file it does not have with an empty text. Map pictures are binary.
ObjectFiles::Result LinkObjectFiles::Read(const QString& relativePath, QByteArray& bytes)
{
    bytes.clear();
    // Paths under Maps/, in any case, are fetched as binary and all others as text.
    const bool picture = relativePath.startsWith(QStringLiteral("Maps/"), Qt::CaseInsensitive);
    const std::optional<QByteArray> answer = picture ? ClientFileRequests::ReadBinaryFile(relativePath)
                                                     : ClientFileRequests::ReadTextFile(relativePath);
    if (!answer) {
        LogNotReached(relativePath);
        return Result::Failed;
    }
    bytes = *answer;
    // An empty answer counts as Missing, so an empty file reads the same as an absent one.
    return bytes.isEmpty() ? Result::Missing : Result::Done;
}

DateValue LinkObjectFiles::TimeStamp(const QString& relativePath)
{
    // No answer gives an empty date value.
    return ClientFileRequests::FileDateTimeStamp(relativePath).value_or(DateValue());
}

ObjectFiles::Result LinkObjectFiles::Write(const QString& relativePath, const QByteArray& bytes)
{
    if (State().ConnectionLost) {
        LogNotReached(relativePath);
        return Result::Failed;
    }
    // The request returns nothing to check, so Done means only that the connection was not marked
    // lost.
    ClientFileRequests::WriteTextFile(relativePath, bytes);
    return Result::Done;
}
