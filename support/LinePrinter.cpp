#include "support/SupportExports.h"

#include "platform/Profile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

short SendPRN(const char* line, int length, short printer, const char* settingsFile)
{
    if (printer < 0 || length < 0)
        return 0;
    const QString fallback = QString("/dev/usb/lp%1").arg(printer);
    const QString device = settingsFile
        ? Profile::GetString("LinePrinters", QString("LPT%1").arg(printer + 1), fallback,
                             QString::fromUtf8(settingsFile))
        : fallback;
    QFile out(device);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return 0;
    // One call prints one line: the printer gets its line end here, not from the caller.
    const QByteArray printed = QByteArray(line, length) + "\r\n";
    if (out.write(printed) != printed.size() || !out.flush())
        return 0;
    return 1;
}
