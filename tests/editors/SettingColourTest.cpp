#include "editors/SettingColour.h"

#include <gtest/gtest.h>

TEST(SettingColourTest, TextsReadRedGreenBlueInOrder)
{
    EXPECT_EQ(SettingColour::Shown("00FF00", 0, false), QColor(0, 255, 0));
    EXPECT_EQ(SettingColour::Shown("0000FF", 0, false), QColor(0, 0, 255));
    EXPECT_EQ(SettingColour::Shown("FF", 0, false), QColor(255, 0, 0));
    EXPECT_EQ(SettingColour::Shown("", 0, false), QColor(0, 0, 0));
    EXPECT_EQ(SettingColour::ToText(QColor(255, 0, 0)), "FF0000");
    EXPECT_EQ(SettingColour::ToText(SettingColour::Shown("0a0b0c", 0, false)), "0A0B0C");
}

TEST(SettingColourTest, PairsKeepTheirOtherColour)
{
    const QColor red(255, 0, 0);
    EXPECT_EQ(SettingColour::Replace("00FF00", 0, red, false), "FF0000");
    EXPECT_EQ(SettingColour::Replace("00FF00;0000FF", 1, red, true), "00FF00;FF0000");
    EXPECT_EQ(SettingColour::Replace("FF0000;0000FF;00FF00", 0, QColor(0, 0, 0), true), "000000;0000FF");
    // An empty pair keeps the colour in its own place.
    EXPECT_EQ(SettingColour::Replace("", 1, red, true), "000000;FF0000");
    // The other colour is kept as it is read: a short first half shifts the ";".
    EXPECT_EQ(SettingColour::Replace("FF;000000", 1, QColor(0, 255, 0), true), "000000;00FF00");
    EXPECT_EQ(SettingColour::Replace("ff0000;00f", 0, QColor(0, 255, 0), true), "00FF00;000F00");
}
