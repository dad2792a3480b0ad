#pragma once

#include <QString>

// The notation an operator types for characters a keyboard has no key for: a number in
// square brackets ("[13]") is the character of that ANSI code (below 0 counts as 0, above 255
// as 255; brackets around anything else stay as typed), then the names "<SOH>", "<STX>",
// "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>", "<CR>", "<NAK>", "<ESC>", "<RS>", "<US>" in
// any case.
QString ExpandControlCharNotation(const QString& text);
