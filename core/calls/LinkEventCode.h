#pragma once

#include <QtGlobal>

// The station-link command codes that carry an event; the link's command list takes them from here.
namespace LinkCode {
constexpr qint16 OLDEVENT = 7;
constexpr qint16 NEWEVENT = 8;
}  // namespace LinkCode
