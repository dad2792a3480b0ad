/*
 * Logs a failed entry step as its language text, followed by the event's alarm code and any reason
 * in parentheses.
 */
#include "intake/entry/EntryGuard.h"

#include "intake/entry/EntryTexts.h"

#include "core/text/LanguageTexts.h"
#include "core/log/SystemLog.h"
#include "core/events/cAlarm.h"

void LogEntryStepFailed(const cAlarm& alarm, const char* reason)
{
    QString text = GetText(EntryTexts::StepFailed) + QStringLiteral(" (") + alarm.m_AlarmCode;
    // The catch-all handler passes "", which leaves out the reason and its colon.
    if (*reason != '\0')
        text += QStringLiteral(": ") + QString::fromLocal8Bit(reason);
    WriteSysLog(text + u')', 3);
}
