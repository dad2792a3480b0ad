#pragma once

#include <QString>
#include <QStringList>

// The lists that the fields offer in each simulator mode.
namespace CodeLists {

// `Combo_Type`: 21 entries in mode 0, 8 in mode 1, 25 in mode 4; no list in other modes.
QStringList TypeList(int mode);
// `Combo_LineCard`: rack:card in mode 0 (rack 0 with cards 1 to 4, racks 1 to 4 with cards
// 1 to 8), "1" to "9" in mode 4; no list in other modes.
QStringList LineCardList(int mode);
// The caption of the line-card label: "Rack/kort:" or "Kort:".
QString LineCardLabel(int mode);
// The key of `General_<port>` that keeps the chosen line-card position of the mode:
// `Combo_RackKort` (mode 0), `Combo_Kort` (mode 4), empty in other modes.
QString LineCardKey(int mode);

}  // namespace CodeLists
