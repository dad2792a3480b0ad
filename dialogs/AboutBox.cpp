/*
 * Builds the about dialog in its constructor: a title from language text 100, the current style's
 * computer icon as a logo, and ProgramTitleText below it in a vertical layout.
 */
#include "dialogs/AboutBox.h"

#include "core/text/LanguageTexts.h"
#include "dialogs/SplashBox.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(GetText(100));
    // The stays-on-top flag keeps the dialog above the station's other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Picture_Logo = new QLabel(this);
    Picture_Logo->setObjectName("Picture_Logo");
    // The icon comes from the current style at 48 pixels, so no image file is needed.
    Picture_Logo->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48));
    Picture_Logo->setAlignment(Qt::AlignCenter);
    Label0 = new QLabel(ProgramTitleText(), this);
    Label0->setObjectName("Label");
    Label0->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture_Logo);
    layout->addWidget(Label0);
}
