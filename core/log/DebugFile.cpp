/*
 * Saves the debug view's lines. Append builds one block in memory: a 70-dash rule, the program
 * version, the date of now, another rule, then each row whole or in its ShortForm. The block is
 * written ANSI-encoded in a single append.
 */
#include "core/log/DebugFile.h"

#include "core/settings/StationState.h"
#include "core/text/ProgramVersion.h"
#include "platform/Ansi.h"
#include "platform/DateFormat.h"
#include "platform/DateValue.h"
#include "platform/PathResolver.h"

#include <QFile>

namespace {

const QString Rule = QString(70, u'-');
const QString LineEnd = QStringLiteral("\r\n");

}  // namespace

QString DebugFile::Path()
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("Data/Debug.TXT"));
}

QString DebugFile::ShortForm(const QString& row)
{
    qsizetype arrow = row.indexOf(QStringLiteral(" -> "));
    if (arrow < 0)
        arrow = row.indexOf(QStringLiteral(" <- "));
    // mid(arrow + 1) drops the blank before the arrow, so "12:00:00 X -> ab" gives "-> ab".
    return arrow < 0 ? row : row.mid(arrow + 1);
}

bool DebugFile::Append(const QString& path, const QStringList& rows, bool fullForm, const QDateTime& now)
{
    QString block = Rule + LineEnd;
    block += QStringLiteral("Quelvar Debug File, version ") + QString::fromUtf16(ProgramVersion) + LineEnd;
    block += FormatDate(DateValue::FromDateTime(now), QStringLiteral("YY-MM-DD HH:NN:SS")) + LineEnd;
    block += Rule + LineEnd;
    for (const QString& row : rows)
        block += (fullForm ? row : ShortForm(row)) + LineEnd;

    QFile file(path);
    // The owner-only permissions apply only when the open creates the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray bytes = Ansi::Encode(block);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // close() can still fail while flushing, so the file's error is checked after it.
    return written && file.error() == QFileDevice::NoError;
}
