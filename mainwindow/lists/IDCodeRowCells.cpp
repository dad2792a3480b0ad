/*
 * Produces the text of each of the thirteen ID code columns and chooses a row's small status icon
 * from its alive-test and service-mode state.
 */
#include "mainwindow/lists/IDCodeRowCells.h"

#include "intake/translations/cIDCode.h"
#include "platform/DateFormat.h"

namespace IDCodeRowCells {

QString IntervalText(qint32 minutes)
{
    // A zero or negative interval shows empty; 1565 minutes is 1 day and 125 minutes, shown as
    // "1/02:05".
    if (minutes <= 0)
        return QString();
    const qint32 days = minutes / 1440;
    const qint32 rest = minutes % 1440;
    return QStringLiteral("%1/%2:%3")
        .arg(days)
        .arg(rest / 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

QString DateText(const DateValue& date)
{
    // An unset date shows empty; any other shows as short date, a space, then long time.
    if (date.IsZero())
        return QString();
    return FormatDate(date, QStringLiteral("Short Date")) + ' ' + FormatDate(date, QStringLiteral("Long Time"));
}

QString Text(const cIDCode& idCode, int column)
{
    switch (column) {
    case 0: return idCode.m_IdCode;
    case 1: return idCode.m_ObjectName;
    case 2: return idCode.m_Originator;
    case 3: return IntervalText(idCode.m_AliveTestInterval);
    case 4: return DateText(idCode.m_LastIncomingEvent);
    case 5: return DateText(idCode.m_NextAliveTestExpirationTime);
    case 6: return idCode.m_MapName;
    case 7: return idCode.m_KDM600ExportAlarmCode;
    case 8: return idCode.m_KDM600ExportProtocol;
    case 9: return idCode.m_Customer;
    case 10: return idCode.m_MatchCLIDToAcceptMessage ? QStringLiteral("X") : QString();
    case 11: return idCode.m_MatchCLIDForAliveTest ? QStringLiteral("X") : QString();
    case 12: return idCode.m_ResetIdCode;
    default: return QString();
    }
}

Icon RowIcon(const cIDCode& idCode, const DateValue& now)
{
    // An overdue alive test outranks every service mode.
    if (idCode.m_AliveTestIntervalHasExceeded)
        return AliveTestOverdue;
    switch (idCode.m_ServiceMode) {
    case 1:
        // Mode 1 shows not in use until the period end has passed. Mode 2 first shows the period
        // ahead while its begin has not passed, the very instant of the begin included. Mode 3 is
        // not in use with no time limit.
        return now < idCode.m_ServicePeriodEnd ? NotInUse : NoIcon;
    case 2:
        if (!(idCode.m_ServicePeriodBegin < now))
            return PeriodAhead;
        return now < idCode.m_ServicePeriodEnd ? NotInUse : NoIcon;
    case 3:
        return NotInUse;
    default:
        return NoIcon;
    }
}

}  // namespace IDCodeRowCells
