#pragma once

#include "dialogs/FormPositions.h"

// Where the settings editor's frames and editor row go for the window's inner size, in twips;
// no widget is touched. The frames' tops, every left of the editor row and every other control
// keep their designed places.
struct SetupLayout {
    using Rect = FormPositions::Twips;

    // The places of the controls that follow the window; the tree and the description are
    // placed inside their frames.
    struct Controls {
        Rect frame[2];
        Rect tree;
        Rect description;
        Rect save;
        Rect defaultButton;
        Rect setOldValue;
        Rect colour[2];
        Rect picture[2];
        Rect text;
        Rect browse;
        Rect folder;
        Rect selectInsertion;
        Rect combo;
        Rect label;
    };

    struct Shown {
        bool text = false;
        // Any of the file, folder and field buttons, which share one place.
        bool chooser = false;
    };

    // Lays the controls out for inner width W, height H and divider position D. A size that
    // would be negative is not applied: that control keeps its size and the layout goes on.
    static void Form_Resize(Controls& c, double W, double H, double D, const Shown& shown);
};
