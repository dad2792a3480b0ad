#pragma once

#include <functional>

// The platform's bell, which the main window rings for an alarm that asks for a beep. A test
// listens in its place: an offscreen platform has no bell to hear.
namespace Bell {

void Ring();
// Empty function: the platform's own bell again.
void SetListener(std::function<void()> listener);

}  // namespace Bell
