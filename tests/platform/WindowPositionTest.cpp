/*
 * Checks the twip and pixel conversions, and the saving of a window's rectangle under a section
 * with per-field defaults on restore.
 */
#include "TestBasics.h"

#include "platform/WindowPosition.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(WindowPositionTest, FifteenTwipsAPixelAt96DotsPerInch)
{
    // At 1440 twips an inch, a pixel is 15 twips at 96 dpi and 10 twips at 144 dpi.
    EXPECT_EQ(WindowPosition::PixelsToTwips(100, 96), 1500);
    EXPECT_EQ(WindowPosition::TwipsToPixels(1500, 96), 100);
    EXPECT_EQ(WindowPosition::PixelsToTwips(100, 144), 1000);
    // 4000 / 15 = 266.67, which rounds to 267.
    EXPECT_EQ(WindowPosition::TwipsToPixels(4000, 96), 267);
}

TEST(WindowPositionTest, SavedUnderItsSectionAndRestoredWithDefaults)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("tobrel.conf"), QSettings::IniFormat);
    // The keys are section/name_Left and so on, stored as text.
    WindowPosition::Save(settings, "Settings_9001", "Tobrel_Main", {1500, 3000, 12000, 9000});
    EXPECT_EQ(settings.value("Settings_9001/Tobrel_Main_Left").toString(), "1500");
    EXPECT_EQ(settings.value("Settings_9001/Tobrel_Main_Height").toString(), "9000");
    EXPECT_EQ(WindowPosition::Restore(settings, "Settings_9001", "Tobrel_Main", {1, 2, 3, 4}), (TwipRect{1500, 3000, 12000, 9000}));
    // Another copy's section is not there: the window's own values stay.
    EXPECT_EQ(WindowPosition::Restore(settings, "Settings_9002", "Tobrel_Main", {1, 2, 3, 4}), (TwipRect{1, 2, 3, 4}));
    settings.remove("Settings_9001/Tobrel_Main_Top");
    // Each missing key falls back to that one field of the defaults.
    EXPECT_EQ(WindowPosition::Restore(settings, "Settings_9001", "Tobrel_Main", {1, 2, 3, 4}), (TwipRect{1500, 2, 12000, 9000}));
}

}  // namespace
