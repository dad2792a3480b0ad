/*
 * Writes a level-3 system-log line that names the alarm code of the failed entry step and, when
 * the reason is not empty, the reason. The reason must not be null.
 */
#include "EntryGuard.h"

#include "EntryTexts.h"

#include "core/LanguageTexts.h"
#include "core/SystemLog.h"
#include "core/cAlarm.h"

void LogEntryStepFailed(const cAlarm& alarm, const char* reason)
{
    QString text = GetText(EntryTexts::StepFailed) + QStringLiteral(" (") + alarm.m_AlarmCode;
    if (*reason != '\0')
        text += QStringLiteral(": ") + QString::fromLocal8Bit(reason);
    WriteSysLog(text + u')', 3);
}
