#include "core/dispatch/LinePrinterOutput.h"

#include "core/dispatch/DispatchTexts.h"
#include "core/log/SystemLog.h"
#include "core/settings/Settings.h"
#include "core/settings/StationReset.h"
#include "core/text/LanguageTexts.h"
#include "platform/LinePrinterQueue.h"

#include <memory>

namespace {

QString PrinterName(qint16 printer)
{
    return QStringLiteral("LPT") + QString::number(printer + 1);
}

std::unique_ptr<LinePrinterQueue> MakeQueue()
{
    LinePrinterQueue::Reports reports;
    reports.notPrinted = [](const QString& alarmCode) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterFailed) + u' ' + alarmCode, 3);
    };
    reports.blocked = [](qint16 printer) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterBlocked) + u' ' + PrinterName(printer), 3);
    };
    reports.full = [](qint16 printer) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterFull) + u' ' + PrinterName(printer), 3);
    };
    reports.takesLinesAgain = [](qint16 printer, qint64 dropped) {
        WriteSysLog(GetText(DispatchTexts::LinePrinterTakesLinesAgain) + u' ' + PrinterName(printer) +
                        QStringLiteral(", ") + QString::number(dropped),
                    3);
    };
    return std::make_unique<LinePrinterQueue>(std::move(reports));
}

struct Printer {
    std::unique_ptr<LinePrinterQueue> queue;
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
    current.queue->Submit(line, printer, MainSettingsFile(), alarmCode);
}

void Stop(int limitMs)
{
    Printer& current = CurrentPrinter();
    current.stopped = true;
    if (!current.queue)
        return;
    if (const qint64 notPrinted = current.queue->Stop(limitMs); notPrinted > 0)
        WriteSysLog(GetText(DispatchTexts::LinePrinterLinesLeft) + u' ' + QString::number(notPrinted), 3);
}

}  // namespace LinePrinterOutput
