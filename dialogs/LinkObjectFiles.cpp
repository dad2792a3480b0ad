#include "dialogs/LinkObjectFiles.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"

namespace {

constexpr qint32 NoLinkFileRequestsText = 5670;

void LogNotReached(const QString& relativePath)
{
    WriteSysLog(GetText(NoLinkFileRequestsText) + QStringLiteral(" (") + OutsideName::Printable(relativePath) + u')', 3);
}

}  // namespace

ObjectFiles::Result LinkObjectFiles::Read(const QString& relativePath, QByteArray& bytes)
{
    bytes.clear();
    LogNotReached(relativePath);
    return Result::Failed;
}

DateValue LinkObjectFiles::TimeStamp(const QString&)
{
    return DateValue();
}

ObjectFiles::Result LinkObjectFiles::Write(const QString& relativePath, const QByteArray&)
{
    LogNotReached(relativePath);
    return Result::Failed;
}
