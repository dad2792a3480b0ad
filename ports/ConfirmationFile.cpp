#include "ports/ConfirmationFile.h"

#include "ports/PortStationEvents.h"
#include "ports/cPort.h"

#include "core/text/AnsiTextFile.h"
#include "core/text/StringHelpers.h"
#include "intake/entry/AlarmEntry.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <algorithm>

namespace {

const QString FieldSeparator = QStringLiteral("|");

}  // namespace

QString ConfirmationFile::GetFolderOfPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString upper = (dot >= 0 ? path.left(dot) : path).toUpper();
    const qsizetype separator = std::max(upper.lastIndexOf(u'/'), upper.lastIndexOf(u'\\'));
    return separator >= 0 ? upper.left(separator + 1) : QString();
}

QString ConfirmationFile::WorkingName(const QString& path)
{
    return GetFolderOfPath(path) + QStringLiteral("Quelvar.$$$");
}

QStringList ConfirmationFile::Take(const QString& path)
{
    const QString working = PathResolver::Resolve(WorkingName(path));
    // QFile::rename never replaces an existing file, so a working file left over is kept.
    QFile::rename(PathResolver::Resolve(path), working);
    QStringList lines;
    if (!AnsiTextFile::ReadLines(working, lines))
        return {};
    QFile::remove(working);
    return lines;
}

void ConfirmationFile::RaiseConfirmationEvent(const cPort& port, const QString& line)
{
    QStringList extra;
    for (int field = 4; field <= 8; ++field)
        extra << GetField(line, field, FieldSeparator);

    AlarmEntryArguments call = PortEventCall(port);
    call.ExtraText = extra.join(FieldSeparator);
    call.Originator = GetField(line, 3, FieldSeparator);
    call.IsAConfirmationSMS = true;
    AppendAlarm(call);
}
