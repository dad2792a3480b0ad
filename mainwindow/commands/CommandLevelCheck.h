#pragma once

// A command of a client station whose user's level is too low does nothing but leave a
// line in the system log.
namespace CommandLevelCheck {

// allowed, after logging the refusal when it is false.
bool Allowed(bool allowed);

}  // namespace CommandLevelCheck
