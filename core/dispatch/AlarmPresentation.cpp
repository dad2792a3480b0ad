/*
 * Puts a new open event before the operator. Present first copies the event into the shared
 * DispatchState, then, as the configuration asks, raises the main window, opens the comment and
 * map windows, shows the picture window and requests sound. SwitchToAlarmTab is called on its own
 * and moves the main window to tab 0 and the event's row. Window work goes through MainWindow(),
 * so with NoMainWindow the window calls do nothing, while the dispatch and sound state still
 * change.
 */
#include "core/dispatch/AlarmPresentation.h"

#include "core/calls/MainWindowCalls.h"
#include "core/dispatch/DispatchRules.h"
#include "core/dispatch/DispatchState.h"
#include "core/events/EventStatus.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"

namespace AlarmPresentation {

namespace {

// The alarm must not be null. CurrentAlarm is weak, so the copy holds no ownership.
// CurrentTypeCode is only overwritten when ViewTypeCodeInfo is set, so otherwise it keeps the
// value of an earlier event.
void MakeCurrent(const std::shared_ptr<const cAlarm>& alarm)
{
    DispatchState& current = Dispatch();
    current.CurrentAlarm = alarm;
    current.CurrentTranslationFile = alarm->m_TranslationFile;
    current.CurrentIDCode = alarm->m_IdCode;
    if (Config().ViewTypeCodeInfo)
        current.CurrentTypeCode = alarm->m_TypeCode;
    current.CurrentCommentKey = alarm->m_TranslationFile + u'/' + alarm->m_IdCode;
    current.CurrentMapCaption =
        alarm->m_TranslatedIDCode + u'/' + alarm->m_TranslatedTypeCode + u'/' + alarm->m_AlarmCode;
    current.CurrentMapName = alarm->m_TranslatedMapName;
}

// Brings the main window in front of the others without keeping it there.
void PopUp()
{
    MainWindowCalls& window = MainWindow();
    if (window.WindowState() == 1)
        window.SetWindowState(0);
    window.ShowAndFocus();
    window.SetTopMost(MainWindowCalls::Form::MainBox, true);
    window.SetTopMost(MainWindowCalls::Form::MainBox, false);
}

void ShowPictures(const cAlarm& alarm)
{
    const ConfigValues& config = Config();
    // The flag is true only when speech pictures are enabled (SpeechPictureTime 0 or more) and a
    // speech message follows. It is stored even when no picture window opens.
    const bool speech = config.SpeechPictureTime >= 0 && alarm.m_MessageIsFollowedBySpeech;
    Dispatch().ShowSpeechPictures = speech;
    // The window opens when alarm pictures are enabled or the speech flag is set. For example,
    // AlarmPictureTime -1 with SpeechPictureTime 5 and a following speech message still shows it.
    if (config.AlarmPictureTime < 0 && !(speech && config.SpeechPictureTime >= 0))
        return;
    MainWindowCalls& window = MainWindow();
    window.ShowAlarmPicture();
    window.SetAlarmPictureCaption(alarm.m_TranslatedIDCode + u' ' + alarm.m_TranslatedTypeCode);
    window.SetTopMost(MainWindowCalls::Form::AlarmPicture, true);
}

void RequestSound(const cAlarm& alarm)
{
    const ConfigValues& config = Config();
    // A priority outside the sound range asks for no sound; a SoundPrioMin of -1 lets every
    // priority through.
    if (!DispatchRules::PrioInRange(alarm.m_TranslatedPrio, config.SoundPrioMin, config.SoundPrioMax))
        return;
    StationState& station = State();
    qint16& sound = station.SoundState;
    // AlarmSound 1 beeps at once. 2 asks for one play, but an asked or running repeat is not
    // turned back to a single play. 3 always asks for repeating. Cases 2 and 3 count the request
    // and recalculate the toolbar; other values do nothing.
    switch (config.AlarmSound) {
    case 1:
        MainWindow().Beep();
        break;
    case 2:
        if (sound != SoundStates::RepeatAsked && sound != SoundStates::Repeating)
            sound = SoundStates::PlayOnceAsked;
        ++station.SoundRequests;
        MainWindow().CalcToolBar();
        break;
    case 3:
        sound = SoundStates::RepeatAsked;
        ++station.SoundRequests;
        MainWindow().CalcToolBar();
        break;
    default:
        break;
    }
}

}  // namespace

void Present(const std::shared_ptr<const cAlarm>& alarm)
{
    const ConfigValues& config = Config();
    MakeCurrent(alarm);
    if (config.AlarmPopup)
        PopUp();
    if (config.AutoViewComment)
        MainWindow().ShowCommentBox(true);
    if (config.AutoViewMap)
        MainWindow().ShowMapBox();
    ShowPictures(*alarm);
    RequestSound(*alarm);
}

void SwitchToAlarmTab(const cAlarm& alarm)
{
    MainWindowCalls& window = MainWindow();
    if (alarm.m_Status == EventStatus::Acknowledged || !window.TabAutomatic())
        return;
    if (window.CurrentTab() != 0)
        window.SetCurrentTab(0);
    // The row is found by the event's ListKey.
    window.ListView_Unacked_ItemClick(alarm.ListKey());
}

}  // namespace AlarmPresentation
