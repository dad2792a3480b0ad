/*
 * Passes a permission verdict through unchanged, but first logs a refusal as the level-too-low
 * text followed by the user level in parentheses.
 */
#include "mainwindow/commands/CommandLevelCheck.h"

#include "core/log/SystemLog.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"

namespace {

constexpr qint32 UserLevelTooLow = 5592;

}  // namespace

namespace CommandLevelCheck {

bool Allowed(bool allowed)
{
    if (!allowed)
        WriteSysLog(GetText(UserLevelTooLow) + QStringLiteral(" (") + QString::number(State().UserLevel) + u')', 3);
    return allowed;
}

}  // namespace CommandLevelCheck
