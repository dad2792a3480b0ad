/*
 * Answers with one TRANSLATION frame per translation, made on each Next call. Each translation is
 * let go once framed.
 */
#include "link/server/TranslationsAnswer.h"

#include "core/log/SystemLog.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/cTranslate.h"
#include "link/wire/StationLinkCommand.h"
#include "link/wire/StationLinkFrame.h"
#include "link/wire/TranslationPayload.h"

namespace {

constexpr qint32 TooManyRecordsText = 5602;
// A name and two counts.
constexpr qint64 EmptyTranslationBytes = StationLinkFrame::HeaderSize + 6;

}  // namespace

TranslationsAnswer::TranslationsAnswer(QList<std::shared_ptr<cTranslate>> translations)
    : m_translations(std::move(translations))
{
}

QByteArray TranslationsAnswer::Payload(const cTranslate& translation)
{
    // Too many records only logs a line; the payload is built anyway.
    if (translation.m_IdCodes.Count() > TranslationPayload::MaxRecords
        || translation.m_TypeCodes.Count() > TranslationPayload::MaxRecords)
        WriteSysLog(GetText(TooManyRecordsText) + u' ' + translation.m_FileName, 3);
    return TranslationPayload::Build(translation);
}

ClientAnswer::Step TranslationsAnswer::Next(int& code, QByteArray& frame)
{
    if (m_next == m_translations.size())
        return Step::Done;
    code = CodeOf(StationLinkCommand::TRANSLATION);
    frame = StationLinkFrame::Build(code, Payload(*m_translations[m_next]));
    m_translations[m_next++].reset();
    return Step::Frame;
}

qint64 TranslationsAnswer::BytesOwedAtLeast() const
{
    // A lower bound. For example, three translations left owe 3 × (HeaderSize + 6).
    return (m_translations.size() - m_next) * EmptyTranslationBytes;
}
