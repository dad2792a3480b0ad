/*
 * Adds up the milliseconds of system-timer ticks and, once more than AutoReloadTranslations
 * seconds have passed, checks each translation's ID-code and type-code files against the times
 * they had when read. The changed files are logged together and cause a single reload of all
 * translations. When AutoExchangeServiceInfo is set, service orders are taken for every
 * translation during the pass, whether or not any file changed.
 */
#include "app/TranslationWatch.h"

#include "app/ServiceOrders.h"
#include "app/SystemTimer.h"

#include "core/calls/MainWindowCalls.h"
#include "core/log/SystemLog.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationState.h"

#include <QFileInfo>

namespace TranslationWatch {

namespace {

constexpr qint32 TranslationFileChanged = 5151;

// A file read before whose time differs now; a missing file is no change.
bool Changed(const QString& path, const DateValue& stamp)
{
    // A zero stamp means the file was never read, so it counts as unchanged.
    if (stamp.IsZero())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Any difference, earlier or later, counts as a change once the file time is converted to a
    // DateValue.
    return !(DateValue::FromDateTime(info.lastModified()) == stamp);
}

}  // namespace

void Tick(int intervalMs)
{
    // Seconds become milliseconds in 64 bits; a setting of 0 or less switches the watch off, and
    // network clients never watch.
    const qint64 thresholdMs = qint64(Config().AutoReloadTranslations) * 1000;
    if (thresholdMs <= 0 || State().IsNetworkClient)
        return;
    qint32& elapsed = SystemTimer::Counts().ReloadElapsed;
    elapsed += intervalMs;
    // The check is strictly greater: with 60 s and 100 ms ticks, 600 ticks reach 60000 and wait,
    // and the 601st tick runs the pass.
    if (elapsed <= thresholdMs)
        return;
    Pass();
    // Reset only after the pass, so any overshoot past the threshold is dropped.
    elapsed = 0;
}

void Pass()
{
    QStringList changed;
    // A copy: taking orders or reloading may change the list.
    const auto translations = TranslationData().Translations;
    for (const std::shared_ptr<cTranslate>& translation : translations) {
        const QString idCodeFile = TranslationFiles::IDCodeFile(translation->m_FileName);
        if (Changed(idCodeFile, translation->m_FileTimeStampIDCode))
            changed << idCodeFile;
        const QString typeCodeFile = TranslationFiles::TypeCodeFile(translation->m_FileName);
        if (Changed(typeCodeFile, translation->m_FileTimeStampTypeCode))
            changed << typeCodeFile;
        if (Config().AutoExchangeServiceInfo)
            ServiceOrders::Take(*translation);
    }
    // With no change there is no log and no reload, though service orders may already have been
    // taken.
    if (changed.isEmpty())
        return;
    WriteSysLog(GetText(TranslationFileChanged) + QStringLiteral(" (") + changed.join(QStringLiteral(", ")) + u')', 2);
    MainWindow().ReloadTranslations();
}

}  // namespace TranslationWatch
