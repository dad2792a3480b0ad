/*
 * Writes the per-translation state files. SaveLastEvents checks each loaded translation's name and
 * skips it when its ".LastEvents" file already exists. Otherwise it builds a line for each ID code
 * with state to save, encodes it through Ansi::Encode with CRLF endings and writes the whole file
 * through QSaveFile. AppendServiceOut formats a single journal line and appends it.
 */
#include "intake/translations/TranslationStateFiles.h"

#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/TranslationStateLines.h"
#include "intake/translations/TranslationTexts.h"

#include "core/text/AnsiTextFile.h"
#include "core/text/LanguageTexts.h"
#include "core/log/SystemLog.h"
#include "platform/Ansi.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

bool HasStateToSave(const cIDCode& idCode)
{
    // An ID code with an alive test that has never received an event, so that its last event is
    // the zero date, is saved only when it is in service mode.
    return idCode.m_ServiceMode != 0 ||
           (idCode.m_AliveTestInterval >= 1 && idCode.m_LastIncomingEvent > DateValue());
}

}  // namespace

void SaveLastEvents()
{
    for (const std::shared_ptr<cTranslate>& translation : TranslationData().Translations) {
        if (!TranslationFiles::AcceptName(translation->m_FileName))
            continue;
        const QString path = TranslationFiles::LastEventsFile(translation->m_FileName);
        // A file that survived was never read back in this run: it still holds the saved state.
        if (QFileInfo::exists(path))
            continue;
        // A translation with nothing to save still gets its file, written empty.
        QByteArray bytes;
        for (const std::shared_ptr<cIDCode>& idCode : translation->m_IdCodes) {
            if (HasStateToSave(*idCode))
                bytes += Ansi::Encode(TranslationStateLines::FormatLastEventsLine(*idCode)) + "\r\n";
        }
        QSaveFile file(path);
        // A short write or a failed commit is logged; a QSaveFile that is not committed is
        // discarded, so no partial file replaces the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            WriteSysLog(GetText(TranslationTexts::StateFileNotWritten) + " (" + path + ")", 3);
    }
}

void AppendServiceOut(const cTranslate* translation, const cIDCode* idCode)
{
    if (translation == nullptr || idCode == nullptr)
        return;
    if (!TranslationFiles::AcceptName(translation->m_FileName))
        return;
    AnsiTextFile::AppendLine(TranslationFiles::ServiceOutFile(translation->m_FileName),
                             TranslationStateLines::FormatServiceOutLine(*idCode));
}
