/*
 * Tests the per-mode lists from CodeLists and the form layout that ModeSwitch::Layout builds from
 * them. Layout takes the new mode, the type position chosen before the switch (-1 for none) and a
 * stored line-card position. It returns which controls show, their labels, the lists, and the
 * selections carried into the new mode. ValidSimulatorMode turns a stored mode number into one of
 * the six modes.
 */
#include "TestSupport.h"

#include "simulator/CodeLists.h"
#include "simulator/ModeSwitch.h"
#include "simulator/SimulatorMode.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeListsTest, TypeListsOfTheModes)
{
    // Every entry is "code/name". Mode 0 has 21 of them, in code order.
    const QStringList kdm = CodeLists::TypeList(ModeKdm600);
    ASSERT_EQ(kdm.size(), 21);
    EXPECT_EQ(kdm.first(), "30/Robofon");
    EXPECT_EQ(kdm.at(4), "34/LFS 4");
    EXPECT_EQ(kdm.at(19), "4B/LinjeFel");
    EXPECT_EQ(kdm.last(), "53/Systemmeddelande");
    // fromUtf8 is needed because the expected text contains a non-ASCII letter.
    EXPECT_EQ(kdm.at(5), QString::fromUtf8("35/Ericsson nödradio"));

    const QStringList googol = CodeLists::TypeList(ModeGoogolT1);
    EXPECT_EQ(googol, (QStringList{"11/Robofon", "12/Googol", "13/P100", "14/LA100", "15/Contact ID", "21/GSM-SMS",
                                   "22/SOS Access", "31/SIA 1"}));

    const QStringList rsm = CodeLists::TypeList(ModeRsm02);
    ASSERT_EQ(rsm.size(), 25);
    QString codes;
    // Keeps only the part before '/' of each entry, so the joined codes show the order and any
    // gap.
    for (const QString& entry : rsm)
        codes += entry.section(u'/', 0, 0);
    EXPECT_EQ(codes, "0123456789ABCDEFGHIJKLMNP");  // there is no "O"
    EXPECT_EQ(rsm.at(22), "M/CLID");

    // Modes without a type list give an empty list rather than a default.
    for (const int mode : {ModeText, ModeGsm, ModeXml})
        EXPECT_TRUE(CodeLists::TypeList(mode).isEmpty());
}

TEST(CodeListsTest, LineCardLists)
{
    // Rack 0 has cards 1 to 4 and racks 1 to 4 have cards 1 to 8, so 4 + 4 × 8 = 36 entries. Index
    // 11 is 1:8 and index 12 starts rack 2.
    const QStringList racks = CodeLists::LineCardList(ModeKdm600);
    ASSERT_EQ(racks.size(), 36);
    EXPECT_EQ(racks.mid(0, 6), (QStringList{"0:1", "0:2", "0:3", "0:4", "1:1", "1:2"}));
    EXPECT_EQ(racks.at(11), "1:8");
    EXPECT_EQ(racks.at(12), "2:1");
    EXPECT_EQ(racks.last(), "4:8");
    EXPECT_EQ(CodeLists::LineCardList(ModeRsm02), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_TRUE(CodeLists::LineCardList(ModeGoogolT1).isEmpty());
    // Only the two modes with a line-card list have a key, and it differs between them.
    EXPECT_EQ(CodeLists::LineCardKey(ModeKdm600), "Combo_RackKort");
    EXPECT_EQ(CodeLists::LineCardKey(ModeRsm02), "Combo_Kort");
    EXPECT_TRUE(CodeLists::LineCardKey(ModeText).isEmpty());
}

TEST(ModeSwitchTest, WhatEachModeShows)
{
    // -1 and 0 mean no earlier type position and a stored line-card position of 0.
    const ModeLayout kdm = ModeSwitch::Layout(ModeKdm600, -1, 0);
    EXPECT_TRUE(kdm.TypeVisible);
    EXPECT_TRUE(kdm.LineCardVisible);
    EXPECT_EQ(kdm.LineCardLabel, "Rack/kort:");
    EXPECT_TRUE(kdm.SpeechEnabled);
    EXPECT_FALSE(kdm.WrapVisible || kdm.TextVisible || kdm.ClipVisible || kdm.XmlVisible || kdm.EnqEnabled);
    EXPECT_EQ(kdm.FrameCaption, "Protocol specific parameters");

    const ModeLayout googol = ModeSwitch::Layout(ModeGoogolT1, -1, 0);
    EXPECT_TRUE(googol.TypeVisible && googol.SpeechEnabled);
    EXPECT_FALSE(googol.LineCardVisible);

    const ModeLayout text = ModeSwitch::Layout(ModeText, -1, 0);
    EXPECT_TRUE(text.WrapVisible && text.TextVisible);
    EXPECT_EQ(text.TextLabel, "Text:");
    EXPECT_FALSE(text.TypeVisible || text.SpeechEnabled);

    const ModeLayout gsm = ModeSwitch::Layout(ModeGsm, -1, 0);
    EXPECT_EQ(gsm.FrameCaption, "Mobile Originator");
    EXPECT_EQ(gsm.TextLabel, "MO:");
    EXPECT_TRUE(gsm.TextVisible && gsm.ClipVisible);
    EXPECT_FALSE(gsm.WrapVisible);

    const ModeLayout rsm = ModeSwitch::Layout(ModeRsm02, -1, 0);
    EXPECT_EQ(rsm.LineCardLabel, "Kort:");
    EXPECT_TRUE(rsm.EnqEnabled && rsm.SpeechEnabled && rsm.TypeVisible);

    const ModeLayout xml = ModeSwitch::Layout(ModeXml, -1, 0);
    EXPECT_TRUE(xml.XmlVisible);
    EXPECT_FALSE(xml.TypeVisible || xml.TextVisible || xml.LineCardVisible || xml.EnqEnabled);
}

TEST(ModeSwitchTest, TypePositionCarriesOverWhenItFits)
{
    // The 5th entry of mode 0 becomes "15/Contact ID", the 5th of mode 1.
    const ModeLayout toGoogol = ModeSwitch::Layout(ModeGoogolT1, 4, 0);
    // The position, not the text, carries over: index 4 of the mode 0 list becomes index 4 of the
    // mode 1 list.
    EXPECT_EQ(toGoogol.Types.at(toGoogol.TypeSelection), "15/Contact ID");
    // "P/TM2-TAM2", the 25th of mode 4, does not fit mode 1: the first entry.
    EXPECT_EQ(ModeSwitch::Layout(ModeGoogolT1, 24, 0).TypeSelection, 0);
    // Nothing remembered (the list was hidden and empty): the first entry.
    EXPECT_EQ(ModeSwitch::Layout(ModeRsm02, -1, 0).TypeSelection, 0);
    // A mode without a type list selects nothing, even when a position is passed.
    EXPECT_EQ(ModeSwitch::Layout(ModeText, 3, 0).TypeSelection, -1);
}

TEST(ModeSwitchTest, StoredLineCardPositionIsChosenWhenInsideTheList)
{
    // A stored position is kept only when it lies within 0 to size − 1, that is 35 of 36 here and
    // 8 of 9 for mode 4. Anything else, -1 included, selects nothing.
    EXPECT_EQ(ModeSwitch::Layout(ModeKdm600, -1, 35).LineCardSelection, 35);
    EXPECT_EQ(ModeSwitch::Layout(ModeKdm600, -1, 36).LineCardSelection, -1);
    EXPECT_EQ(ModeSwitch::Layout(ModeRsm02, -1, 8).LineCardSelection, 8);
    EXPECT_EQ(ModeSwitch::Layout(ModeRsm02, -1, 9).LineCardSelection, -1);
    EXPECT_EQ(ModeSwitch::Layout(ModeRsm02, -1, -1).LineCardSelection, -1);
}

TEST(ModeSwitchTest, StoredModeOutsideTheRangeIsModeZero)
{
    // Valid numbers run from 0 (ModeKdm600) to 5 (ModeXml). Anything outside falls back to mode 0.
    EXPECT_EQ(ValidSimulatorMode(6), ModeKdm600);
    EXPECT_EQ(ValidSimulatorMode(-1), ModeKdm600);
    EXPECT_EQ(ValidSimulatorMode(5), ModeXml);
}

}  // namespace
