/*
 * Shows startup progress in a small window placed centred across the primary screen and a quarter
 * of the way down. ShowProgress changes only the parts it is given and paints at once.
 */
#include "dialogs/StartupInfo.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

StartupInfo::StartupInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName("StartupInfo");
    setWindowTitle("Quelvar");
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ProgressBar);
    resize(420, 60);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // With a 1920 by 1080 screen the window goes to 960 - 210 = 750, 270; without a primary
        // screen it stays where it is.
        move(area.width() / 2 - width() / 2, area.height() / 4);
    }
}

void StartupInfo::ShowProgress(const QString& text, int value)
{
    if (!text.isEmpty())
        setWindowTitle("Quelvar - " + text);
    if (value >= 0)
        ProgressBar->setValue(value);
    // repaint paints now rather than at the next pass of the event loop, so the step shows even if
    // the caller does not return to it soon.
    repaint();
}
