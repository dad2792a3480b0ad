/*
 * Keeps the single set of loaded translations in a function-local static, reached through
 * TranslationData. FindTranslation searches it by name, ResetTranslationData replaces it with a
 * fresh value, and that reset function is passed to a StateResetRegistration built at static
 * initialization.
 */
#include "intake/translations/TranslationState.h"
#include "core/settings/StationReset.h"

namespace {
TranslationState& TranslationStateInstance()
{
    static TranslationState state;
    return state;
}
}  // namespace

TranslationState& TranslationData()
{
    return TranslationStateInstance();
}

void ResetTranslationData()
{
    // Assigning a fresh state drops the list's shared pointers; translation objects still held
    // elsewhere stay alive but are no longer found.
    TranslationStateInstance() = TranslationState();
}

std::shared_ptr<cTranslate> FindTranslation(const QString& name)
{
    for (const std::shared_ptr<cTranslate>& translation : TranslationStateInstance().Translations) {
        // A linear search that returns the first name matching without regard to case.
        if (translation->m_FileName.compare(name, Qt::CaseInsensitive) == 0)
            return translation;
    }
    return nullptr;
}

namespace {
const StateResetRegistration resetTranslationDataRegistration(&ResetTranslationData);
}  // namespace
