#pragma once

class cIDCode;
class cTranslate;

// The calls through which the translation logic reaches the main window's translation tree
// and ID-code list, and the station link. The main window and the link implement them, tests
// name recording fakes, and StandAloneTranslationCalls.h serves a station without either.
// Every call is pure.
class TranslationViewCalls {
public:
    virtual ~TranslationViewCalls() = default;
    // Rewrites the ID code's row in the ID-code list when its translation is the one shown.
    virtual void UpdateIDCodeItem(const cTranslate& translation, const cIDCode& idCode) = 0;
    // Recomputes the translation tree's alive-test images.
    virtual void UpdateTranslationTreeIcons() = 0;
    // When the ID code is the one selected in the ID-code list: its row shows the image of
    // an expired alive test.
    virtual void ShowAliveTestExpiredIfSelected(const cTranslate& translation, const cIDCode& idCode) = 0;
    // The ID-code list hidden and shown again, so that it is redrawn.
    virtual void RedrawIDCodeList() = 0;
};

class TranslationLinkCalls {
public:
    virtual ~TranslationLinkCalls() = default;
    // Server: the ID code's current state (UPDATEIDCODE); LinkSendMode::ToAllClients to every
    // connected client (clientIndex -1), ToOneClient to client clientIndex only.
    virtual void SendIDCodeToNetwork(int mode, int clientIndex, const cTranslate& translation,
                                     const cIDCode& idCode) = 0;
};

TranslationViewCalls& TranslationView();
void SetTranslationView(TranslationViewCalls* view);
TranslationLinkCalls& TranslationLink();
void SetTranslationLink(TranslationLinkCalls* link);
