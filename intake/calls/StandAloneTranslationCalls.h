#pragma once

#include "intake/calls/TranslationCalls.h"

// The translation view while no main window is built: no tree or ID-code list to update.
class NoTranslationView final : public TranslationViewCalls {
public:
    void UpdateIDCodeItem(const cTranslate&, const cIDCode&) override {}
    void UpdateTranslationTreeIcons() override {}
    void ShowAliveTestExpiredIfSelected(const cTranslate&, const cIDCode&) override {}
    void RedrawIDCodeList() override {}
};

// The translation link of a station that is not a server: no clients to send ID codes to.
class StandAloneTranslationLink final : public TranslationLinkCalls {
public:
    void SendIDCodeToNetwork(int, int, const cTranslate&, const cIDCode&) override {}
};
