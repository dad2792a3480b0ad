/*
 * Sends new-alarm lines to the line printer through one DeviceQueue, made on the first Print,
 * whose reports go to the system log at level 3. Print submits a job that calls
 * SupportLibrary::SendPRN when the queue runs it. Stop marks the printer stopped, gives the queue
 * a time limit and logs the lines left, and later Print calls return at once. ResetLinePrinter
 * replaces the whole state and is registered for state resets.
 */
#include "core/dispatch/LinePrinterOutput.h"

#include "core/dispatch/DispatchTexts.h"
#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"
#include "platform/DeviceQueue.h"
#include "platform/SupportLibrary.h"

#include <memory>

namespace {

QString PrinterName(qint16 printer)
{
    // Printer 0 is named LPT1, printer 1 LPT2, and so on.
    return QStringLiteral("LPT") + QString::number(printer + 1);
}

std::unique_ptr<DeviceQueue> MakeQueue()
{
    DeviceQueue::Reports reports;
    // Each report logs its language text followed by the alarm code or printer name. The failure
    // text the job returns is not logged.
    reports.failed = [](const QString& alarmCode, const QString&) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterFailed) + u' ' + alarmCode, 3);
    };
    reports.blocked = [](const QString& printer) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterBlocked) + u' ' + printer, 3);
    };
    reports.full = [](const QString& printer) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterFull) + u' ' + printer, 3);
    };
    // This report also gives the number of lines dropped while the printer did not take them.
    reports.takesJobsAgain = [](const QString& printer, qint64 dropped) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterTakesLinesAgain) + u' ' + printer + QStringLiteral(", ") +
                        QString::number(dropped),
                    3);
    };
    return std::make_unique<DeviceQueue>(std::move(reports));
}

struct Printer {
    std::unique_ptr<DeviceQueue> queue;
    bool stopped = false;
};

Printer& CurrentPrinter()
{
    static Printer printer;
    return printer;
}

const StateResetRegistration resetLinePrinterRegistration(&ResetLinePrinter);

}  // namespace

void ResetLinePrinter()
{
    // Assigning a fresh Printer clears stopped and releases the old queue, so the next Print makes
    // a new one.
    CurrentPrinter() = Printer();
}

namespace LinePrinterOutput {

void Print(const QByteArray& line, qint16 printer, const QString& alarmCode)
{
    Printer& current = CurrentPrinter();
    if (current.stopped)
        return;
    if (!current.queue)
        current.queue = MakeQueue();
    // The library adds the line end.
    current.queue->Submit(
        [line, printer, settingsFile = MainSettingsFile()] {
            // A missing result from SendPRN counts as 0, that is, not printed. The job returns
            // empty text on success and a non-empty text otherwise.
            const bool printed = SupportLibrary::SendPRN(line, printer, settingsFile).value_or(0) != 0;
            return printed ? QString() : QStringLiteral("not printed");
        },
        PrinterName(printer), alarmCode);
}

void Stop(int limitMs)
{
    Printer& current = CurrentPrinter();
    // stopped is set before the queue check, so later lines are dropped even when no line was ever
    // queued.
    current.stopped = true;
    if (!current.queue)
        return;
    // Nothing is logged when every waiting line was printed within the limit.
    if (const qint64 notPrinted = current.queue->Stop(limitMs); notPrinted > 0)
        WriteSysLog(GetText(DispatchTexts::LinePrinterLinesLeft) + u' ' + QString::number(notPrinted), 3);
}

}  // namespace LinePrinterOutput
