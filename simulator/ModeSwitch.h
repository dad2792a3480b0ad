#pragma once

#include <QString>
#include <QStringList>

// What the window shows after a mode switch (`Option_ProtocolType_Click`). The
// window applies it to its controls; the rules are all here.
struct ModeLayout {
    int Mode = 0;

    // Combo_Type and Label_Type.
    bool TypeVisible = false;
    QStringList Types;
    // -1: none.
    int TypeSelection = -1;

    // Combo_LineCard and its label (`Label` index 0).
    bool LineCardVisible = false;
    QString LineCardLabel;
    QStringList LineCards;
    // -1: none (a stored position outside the list leaves the new list without a selection).
    int LineCardSelection = -1;

    bool WrapVisible = false;        // Check_WrapWithSTXETX
    bool TextVisible = false;        // Label_Text and Text_Text
    QString TextLabel;               // caption of Label_Text
    bool ClipVisible = false;        // Command_CLIP
    bool SpeechEnabled = false;      // Check_Speech
    bool XmlVisible = false;         // the five Label_XML and Text_XML
    QString FrameCaption;            // Frame index 3
    bool EnqEnabled = false;         // Command_Enq
};

namespace ModeSwitch {

// rememberedType: the position of the selected type entry before the switch (-1 when none);
// storedLineCard: the position kept in the mode's line-card key (mode 0 or 4).
ModeLayout Layout(int mode, int rememberedType, int storedLineCard);

}  // namespace ModeSwitch
