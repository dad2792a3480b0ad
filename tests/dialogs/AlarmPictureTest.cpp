// The picture window of new alarms over a fixture event; screenshots for a person to look at.
#include "dialogs/AlarmPicture.h"

#include "FakeMainWindow.h"
#include "TestSupport.h"
#include "core/dispatch/DispatchState.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/Settings.h"
#include "dialogs/AlarmPictureList.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Resets dispatch state and config before and after each test so set values do not leak between
// tests. It also writes two solid-colour pictures of known sizes, 120x80 and 60x40, into the test
// folder, so the window's size can be checked against them.
class AlarmPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDispatchState();
        ResetConfig();
        Picture("Fire.png", Qt::red, 120, 80);
        Picture("Speech.png", Qt::blue, 60, 40);
    }
    void TearDown() override
    {
        ResetDispatchState();
        ResetConfig();
    }
    void Picture(const QString& name, Qt::GlobalColor colour, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder.File(name)));
    }
    // Saves the window's image into a screenshots folder beside the binaries' folder, creating it
    // if needed.
    static void Screenshot(QWidget& window, const QString& name)
    {
        const QString shots = QCoreApplication::applicationDirPath() + "/../screenshots/";
        QDir().mkpath(shots);
        EXPECT_TRUE(window.grab().save(shots + name));
    }

    TempDataFolder folder;
};

// Entry trims blanks, puts the given folder before a relative name and turns backslashes into
// slashes. An empty entry or an index past the end gives "".
TEST(AlarmPictureList, Entries)
{
    const QString list = QStringLiteral(" a.png , C:\\Pics\\b.png,, d.png");
    EXPECT_EQ(AlarmPictureList::Entry(list, 0, "/data/"), "/data/a.png");
    EXPECT_EQ(AlarmPictureList::Entry(list, 1, "/data/"), "C:/Pics/b.png");
    EXPECT_EQ(AlarmPictureList::Entry(list, 2, "/data/"), "") << "an empty entry ends the cycle";
    EXPECT_EQ(AlarmPictureList::Entry(list, 9, "/data/"), "");
}

// Calling Timer_Change_Timer directly steps to the next picture without waiting out the 2000 ms
// interval. The missing second file shows its error text, hides the picture and keeps the last
// size. After the last entry the index wraps back to 0.
TEST_F(AlarmPictureTest, ShowsTheEventsPictureThenTheMissingOneAndRoundAgain)
{
    WriteIni("General", "AlarmPictures", "Fire.png, Missing.png");
    Config().AlarmPictureTime = 2000;
    AlarmPicture window;
    window.setWindowTitle("1001 Burglary");
    window.show();
    EXPECT_EQ(window.Timer_Change->interval(), 2000);
    EXPECT_TRUE(window.Timer_Change->isActive());
    EXPECT_TRUE(window.ErrorText().isEmpty());
    EXPECT_EQ(window.size(), QSize(120, 80));
    Screenshot(window, "AlarmPicture_event.png");

    window.Timer_Change_Timer();
    EXPECT_EQ(window.PictureIndex(), 1);
    EXPECT_EQ(window.ErrorText(), "Picture '" + folder.File("Missing.png") + "' not found...");
    EXPECT_TRUE(window.Picture_Alarm->isHidden());
    EXPECT_EQ(window.size(), QSize(120, 80)) << "keeps the size of the previous picture";
    Screenshot(window, "AlarmPicture_missing.png");

    window.Timer_Change_Timer();
    EXPECT_EQ(window.PictureIndex(), 0);
    EXPECT_FALSE(window.Picture_Alarm->isHidden());
}

// ShowSpeechPictures makes the window use the SpeechPictures list, and an interval of 0 leaves the
// change timer stopped.
TEST_F(AlarmPictureTest, SpeechListWithIntervalZeroShowsOnlyTheFirst)
{
    WriteIni("General", "SpeechPictures", "Speech.png");
    Config().SpeechPictureTime = 0;
    Dispatch().ShowSpeechPictures = true;
    AlarmPicture window;
    EXPECT_FALSE(window.Timer_Change->isActive());
    EXPECT_EQ(window.PictureList(), "Speech.png");
    EXPECT_EQ(window.size(), QSize(60, 40));
}

}  // namespace
