#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The part of a received code text from a 1-based start for length characters, shorter
// when the text ends earlier; empty for a length of 0. None when a translation's layout
// cannot be applied: a start below 1 with a length above 0, or a negative length.
std::optional<QString> CutCodeField(const QString& text, qint16 start, qint16 length);
