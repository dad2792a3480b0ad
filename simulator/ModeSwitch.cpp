/*
 * Works out, from the new mode and two remembered positions, which controls the window shows and
 * with what lists and captions. The defaults set before the switch serve mode 5 and any other
 * mode. The switch turns on what each mode needs. The type list is filled afterwards for every
 * mode that made it visible.
 */
#include "ModeSwitch.h"

#include "CodeLists.h"
#include "SimulatorMode.h"

namespace ModeSwitch {

ModeLayout Layout(int mode, int rememberedType, int storedLineCard)
{
    ModeLayout layout;
    layout.Mode = mode;
    layout.XmlVisible = mode == ModeXml;
    layout.FrameCaption = QStringLiteral("Protocol specific parameters");
    layout.TextLabel = QStringLiteral("Text:");

    switch (mode) {
    case ModeKdm600:
    case ModeRsm02:
        layout.TypeVisible = true;
        layout.LineCardVisible = true;
        layout.LineCardLabel = CodeLists::LineCardLabel(mode);
        layout.LineCards = CodeLists::LineCardList(mode);
        // A stored position outside the new list leaves LineCardSelection at -1. For example, 7
        // with a five-entry list selects nothing.
        if (storedLineCard >= 0 && storedLineCard < layout.LineCards.size())
            layout.LineCardSelection = storedLineCard;
        layout.SpeechEnabled = true;
        break;
    case ModeGoogolT1:
        layout.TypeVisible = true;
        layout.SpeechEnabled = true;
        break;
    case ModeText:
        layout.WrapVisible = true;
        layout.TextVisible = true;
        break;
    case ModeGsm:
        layout.FrameCaption = QStringLiteral("Mobile Originator");
        layout.TextVisible = true;
        layout.TextLabel = QStringLiteral("MO:");
        layout.ClipVisible = true;
        break;
    default:
        break;
    }

    if (layout.TypeVisible) {
        layout.Types = CodeLists::TypeList(mode);
        // Unlike the line card, a remembered type of -1 or one past the list falls back to the
        // first entry.
        layout.TypeSelection = rememberedType >= 0 && rememberedType < layout.Types.size() ? rememberedType : 0;
    }
    // This is set outside the switch, and only mode 4 enables it.
    layout.EnqEnabled = mode == ModeRsm02;
    return layout;
}

}  // namespace ModeSwitch
