/*
 * Builds a fixed-size splash window holding a logo and the program title, and slides a small icon
 * along its bottom edge from a 10 ms timer. Each tick adds TickMs to a counter and moves the icon
 * 3 pixels right until it reaches the right edge. The window closes once the counter exceeds
 * CloseAfterMs.
 */
#include "dialogs/SplashBox.h"

#include "core/text/ProgramVersion.h"
#include "core/text/LanguageTexts.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

QString ProgramTitleText()
{
    return GetText(100) + ", \r\n\r\n" + GetText(102) + ' ' + QString::fromUtf16(ProgramVersion);
}

SplashBox::SplashBox(QWidget* parent) : QDialog(parent, Qt::SplashScreen)
{
    setObjectName("SplashBox");
    setWindowTitle(GetText(100));
    setFixedSize(420, 220);
    Label0 = new QLabel(ProgramTitleText(), this);
    Label0->setObjectName("Label");
    Label0->setAlignment(Qt::AlignCenter);
    Picture_Logo = new QLabel(this);
    Picture_Logo->setObjectName("Picture_Logo");
    const QIcon programIcon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    Picture_Logo->setPixmap(programIcon.pixmap(48));
    Picture_Logo->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture_Logo);
    layout->addWidget(Label0);
    // Not in the layout: it moves on its own.
    Picture_Icon = new QLabel(this);
    Picture_Icon->setObjectName("Picture_Icon");
    // The program's own picture: a warning sign here would warn of nothing the window says.
    Picture_Icon->setPixmap(programIcon.pixmap(16));
    Picture_Icon->resize(16, 16);
    // The icon starts just left of the window, 24 pixels above its bottom edge, so it slides in
    // from outside.
    Picture_Icon->move(-Picture_Icon->width(), height() - 24);

    Timer_Unload = new QTimer(this);
    Timer_Unload->setInterval(TickMs);
    connect(Timer_Unload, &QTimer::timeout, this, &SplashBox::Timer_Unload_Timer);
    Timer_Unload->start();
}

void SplashBox::Timer_Unload_Timer()
{
    // Stopping and restarting makes each 10 ms wait begin only after the handler has run.
    Timer_Unload->stop();
    m_elapsed += TickMs;
    // From x = -16 the icon reaches the width of 420 after 146 ticks and then stays put.
    if (Picture_Icon->x() < width())
        Picture_Icon->move(Picture_Icon->x() + 3, Picture_Icon->y());
    // Ticks are counted, not clock time: the 1001st tick brings the count to 10010 and closes the
    // window, and a busy event loop stretches that.
    if (m_elapsed > CloseAfterMs) {
        m_elapsed = 0;
        close();
        return;
    }
    Timer_Unload->start();
}
