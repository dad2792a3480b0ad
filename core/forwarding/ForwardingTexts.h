/*
 * Numbers the forwarding links pass to GetText for their log texts. Each number has to match the
 * language text entry it names.
 */
#pragma once

#include <QtGlobal>

// Numbers of the language texts of the forwarding links.
namespace ForwardingTexts {

constexpr qint32 CorvaneNoListener = 1010;
constexpr qint32 CorvaneListenFailed = 1011;
constexpr qint32 CorvaneListenFailedReason = 1012;
constexpr qint32 CorvaneListening = 1013;
constexpr qint32 CorvaneAccepted = 1031;
constexpr qint32 CorvaneClosed = 1032;
constexpr qint32 CorvaneError = 1033;
constexpr qint32 CorvanePeerRefused = 5301;
// The MessageQueue texts are used by the message queue output, the Corvane ones by CorvaneLink.
constexpr qint32 MessageQueueFailed = 1136;
constexpr qint32 MessageQueueBlocked = 5780;
constexpr qint32 MessageQueueFull = 5781;
constexpr qint32 MessageQueueTakesMessagesAgain = 5782;
constexpr qint32 MessageQueueMessagesLeft = 5783;
constexpr qint32 MessageQueueAnsweredFirst = 5788;
constexpr qint32 TarvikClosed = 1137;
constexpr qint32 TarvikConnected = 1138;

}  // namespace ForwardingTexts
