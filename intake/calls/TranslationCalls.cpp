/*
 * Gives the translation logic its view and its link through CallTarget, each paired with the
 * do-nothing class named as its second template argument.
 */
#include "intake/calls/TranslationCalls.h"

#include "core/calls/CallTarget.h"
#include "intake/calls/StandAloneTranslationCalls.h"

TranslationViewCalls& TranslationView()
{
    return CallTarget<TranslationViewCalls, NoTranslationView>::Get();
}

void SetTranslationView(TranslationViewCalls* view)
{
    CallTarget<TranslationViewCalls, NoTranslationView>::Set(view);
}

TranslationLinkCalls& TranslationLink()
{
    return CallTarget<TranslationLinkCalls, StandAloneTranslationLink>::Get();
}

void SetTranslationLink(TranslationLinkCalls* link)
{
    CallTarget<TranslationLinkCalls, StandAloneTranslationLink>::Set(link);
}
