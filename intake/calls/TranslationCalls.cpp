#include "intake/calls/TranslationCalls.h"

#include "core/calls/CallTarget.h"

TranslationViewCalls& TranslationView()
{
    return CallTarget<TranslationViewCalls>::Get();
}

void SetTranslationView(TranslationViewCalls* view)
{
    CallTarget<TranslationViewCalls>::Set(view);
}

TranslationLinkCalls& TranslationLink()
{
    return CallTarget<TranslationLinkCalls>::Get();
}

void SetTranslationLink(TranslationLinkCalls* link)
{
    CallTarget<TranslationLinkCalls>::Set(link);
}
