#include "intake/translations/TranslationState.h"
#include "core/settings/StationReset.h"

namespace {
TranslationState& Instance()
{
    static TranslationState state;
    return state;
}
}  // namespace

TranslationState& TranslationData()
{
    return Instance();
}

void ResetTranslationData()
{
    Instance() = TranslationState();
}

std::shared_ptr<cTranslate> FindTranslation(const QString& name)
{
    for (const std::shared_ptr<cTranslate>& translation : Instance().Translations) {
        if (translation->m_FileName.compare(name, Qt::CaseInsensitive) == 0)
            return translation;
    }
    return nullptr;
}

namespace {
const StateResetRegistration resetTranslationDataRegistration(&ResetTranslationData);
}  // namespace
