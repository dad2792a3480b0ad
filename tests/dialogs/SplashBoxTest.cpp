// The splash shows what the program is: its title and version, and its own picture sliding
// across; nothing on it may look like a warning, since it has nothing to warn of.
#include "TestSupport.h"

#include "core/text/LanguageTexts.h"
#include "dialogs/SplashBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

QImage Image(const QLabel* label)
{
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage StandardImage(QStyle::StandardPixmap pixmap, int size)
{
    return QApplication::style()->standardIcon(pixmap).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(SplashBox, ShowsItsTextAndNoWarningSign)
{
    TempDataFolder data;
    data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
    ASSERT_TRUE(LoadLanguageFile());
    SplashBox splash;
    splash.show();
    EXPECT_TRUE(splash.Label0->text().startsWith(GetText(100)));
    for (const QStyle::StandardPixmap warning : {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                 QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxInformation}) {
        EXPECT_NE(Image(splash.Picture_Icon), StandardImage(warning, 16)) << warning;
        EXPECT_NE(Image(splash.Picture_Logo), StandardImage(warning, 48)) << warning;
    }
    // Halfway across, as an operator sees it.
    for (int tick = 0; tick < 70; ++tick)
        splash.Timer_Unload_Timer();
    EXPECT_GT(splash.Picture_Icon->x(), 0);
    const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
    QDir().mkpath(shots);
    EXPECT_TRUE(splash.grab().save(shots + "SplashBox.png"));
}

}  // namespace
