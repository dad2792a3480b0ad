/*
 * Sets or clears bold on a copy of each button's font, then assigns that copy back to the button.
 */
#include "dialogs/BoldCaptions.h"

#include <QPushButton>

void SetCaptionsBold(const QList<QPushButton*>& buttons, bool bold)
{
    for (QPushButton* button : buttons) {
        QFont font = button->font();
        font.setBold(bold);
        button->setFont(font);
    }
}
