#pragma once

#include <QString>

#include <memory>

class cAlarm;

// The current event of the comment, map and picture windows: set by the new-alarm dispatch
// and by the list command that opens a row, read by those windows.
struct DispatchState {
    // Weak: the event may be archived while a window still shows it.
    std::weak_ptr<const cAlarm> CurrentAlarm;
    QString CurrentTranslationFile;
    QString CurrentIDCode;
    QString CurrentTypeCode;
    // CurrentTranslationFile + "/" + CurrentIDCode.
    QString CurrentCommentKey;
    QString CurrentMapCaption;
    QString CurrentMapName;
    // The list the event was chosen in (-1 none, 0 unacknowledged, 1 acknowledged) and the
    // key of its row there.
    int CurrentListView = -1;
    QString CurrentListItem;
    // The picture window shows the speech pictures instead of the alarm pictures.
    bool ShowSpeechPictures = false;
};

DispatchState& Dispatch();

// Back to no current event, for tests.
void ResetDispatchState();
