#pragma once

#include <QtGlobal>

// Numbers of the language texts of the alarm entry.
namespace EntryTexts {

// The caller text of a call whose number is withheld.
constexpr qint32 NumberWithheld = 1060;
// The extra text of a confirmation SMS event.
constexpr qint32 ConfirmationSMS = 1098;

constexpr qint32 StepFailed = 5500;
constexpr qint32 InformationNameRefused = 5501;
constexpr qint32 CodeFieldNotCut = 5502;
constexpr qint32 AlarmTimeNotRead = 5503;
constexpr qint32 AlarmIdNotSaved = 5504;
constexpr qint32 HeldEventsBounded = 5753;

}  // namespace EntryTexts
