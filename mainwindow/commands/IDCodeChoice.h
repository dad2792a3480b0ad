#pragma once

#include "mainwindow/commands/IDCodeMenuCommands.h"

#include <QPersistentModelIndex>
#include <QString>
#include <memory>

class cTranslate;

// The translation chosen in the tree and the ID code chosen in its list.
struct IDCodeChoice {
    std::shared_ptr<cTranslate> translation;
    QString translationFile;
    // 1-based position in the translation's ID codes; -1 when none is chosen.
    int index = -1;
    QPersistentModelIndex item;

    // The chosen object; empty when the position is not one of the translation's.
    IDCodeMenuCommands::Target Target() const;
    void ForgetIDCode()
    {
        index = -1;
        item = QPersistentModelIndex();
    }
};
