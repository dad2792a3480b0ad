/*
 * Splits the editor setting into a program and its arguments, appends the file and starts the
 * program detached, so the caller does not wait; each failure is logged and gives false.
 */
#include "mainwindow/commands/ExternalEditor.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"

#include <QProcess>
#include <QStringList>

namespace {

constexpr qint32 EditorNotStarted = 1020;
constexpr qint32 NoEditorConfigured = 5590;
constexpr qint32 EditorDidNotStart = 5591;

void Report(const QString& setting, const QString& reason)
{
    // The setting goes through OutsideName::Printable before it is quoted in the log line.
    WriteSysLog(GetText(EditorNotStarted) + QStringLiteral(" '") + OutsideName::Printable(setting) +
                    QStringLiteral("' (") + reason + u')',
                3);
}

}  // namespace

namespace ExternalEditor {

bool Start(const QString& setting, const QString& file)
{
    // splitCommand honours quotes, so a program path with spaces stays one argument; an empty or
    // blank setting gives no arguments at all.
    QStringList arguments = QProcess::splitCommand(setting);
    if (arguments.isEmpty()) {
        Report(setting, GetText(NoEditorConfigured));
        return false;
    }
    const QString program = arguments.takeFirst();
    arguments << file;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    QString error;
    if (!process.startDetached()) {
        error = process.errorString();
        // Without an error string from the process, text 5591 stands as the reason.
        Report(setting, error.isEmpty() ? GetText(EditorDidNotStart) : error);
        return false;
    }
    return true;
}

}  // namespace ExternalEditor
