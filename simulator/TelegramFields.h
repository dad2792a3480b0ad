#pragma once

#include <QString>
#include <array>

// What the telegram builder reads of the window `Tobrel_Main`: the texts of its fields and
// the values of its check boxes (0 unticked, 1 ticked, 2 greyed, as the control had them).
struct TelegramFields {
    QString AlarmCode;  // Combo_AlarmCode
    QString Expanded;   // Combo_Expanded
    QString LineCard;   // Combo_LineCard
    QString Type;       // Combo_Type
    QString Text;       // Text_Text
    std::array<QString, 5> Xml;  // Text_XML(0) to (4)
    int Speech = 0;           // Check_Speech
    int Clid = 0;             // Check_CLID
    int WrapWithStxEtx = 0;   // Check_WrapWithSTXETX
    int DestroyPackets = 0;   // Check_DestroyPackets
    int CutPackets = 0;       // Check_CutPackets
};
