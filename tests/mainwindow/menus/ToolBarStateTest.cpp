/*
 * ToolBarState::Calc turns a snapshot of the window into the set of enabled toolbar buttons. Each
 * case starts from a default snapshot on one tab, changes a few fields, and names the buttons
 * expected on; every other button must stay at its default. Further tests cover when the Service
 * drop-down may open and how an ID code's map reference becomes a target and is found among the
 * menu entries.
 */
#include "mainwindow/menus/ToolBarState.h"

#include <gtest/gtest.h>

namespace {

using Snapshot = ToolBarState::Snapshot;
using Buttons = ToolBarState::Buttons;

// One named case, whose name also becomes the test's name.
struct StateCase {
    const char* name;
    Snapshot state;
    Buttons expected;
};

// A default snapshot that differs only in its tab.
Snapshot OnTab(int tab)
{
    Snapshot state;
    state.tab = tab;
    return state;
}

// Takes the snapshot by value, lets change edit the copy and returns it. This lets cases build on
// a shared one such as UnackedSelected without altering it.
Snapshot With(Snapshot state, auto change)
{
    change(state);
    return state;
}

Buttons Enabled(auto change)
{
    Buttons buttons;
    change(buttons);
    return buttons;
}

// Default-constructed buttons: the expected result where no button is turned on.
const Buttons None;

class ToolBarStateCalc : public ::testing::TestWithParam<StateCase> {};

TEST_P(ToolBarStateCalc, ButtonsFollowTheWindowState)
{
    EXPECT_TRUE(ToolBarState::Calc(GetParam().state) == GetParam().expected) << GetParam().name;
}

// A selected unacknowledged row with a remembered click, on tab 0.
const Snapshot UnackedSelected = With(OnTab(0), [](Snapshot& s) {
    s.unackedRows = 3;
    s.unackedHasCurrent = true;
    s.lastSelectedUnacked = true;
});

INSTANTIATE_TEST_SUITE_P(
    Snapshots, ToolBarStateCalc,
    ::testing::Values(
        StateCase{"EmptyUnackedList", OnTab(0), None},
        StateCase{"RowsButNoneSelected", With(OnTab(0), [](Snapshot& s) { s.unackedRows = 2; }),
                  Enabled([](Buttons& b) { b.closeAll = true; })},
        StateCase{"UnackedRowSelected", UnackedSelected, Enabled([](Buttons& b) {
                      // closeAll needs rows in the list, and closeAlarm and printSelected need a
                      // current row. showComments also needs the remembered click, as the next
                      // case shows by clearing it.
                      b.closeAll = b.closeAlarm = b.printSelected = b.showComments = true;
                  })},
        StateCase{"UnackedRowWithoutRememberedClick",
                  With(UnackedSelected, [](Snapshot& s) { s.lastSelectedUnacked = false; }),
                  Enabled([](Buttons& b) { b.closeAll = b.closeAlarm = b.printSelected = true; })},
        // On tab 1 nothing of the unacknowledged list may be closed, whatever it holds.
        StateCase{"UnackedSelectionOnAckedTab", With(UnackedSelected, [](Snapshot& s) { s.tab = 1; }),
                  Enabled([](Buttons& b) { b.printSelected = true; })},
        StateCase{"AckedRowSelected", With(OnTab(1), [](Snapshot& s) {
                      s.ackedHasCurrent = true;
                      s.lastSelectedAcked = true;
                  }),
                  Enabled([](Buttons& b) { b.printSelected = b.showComments = true; })},
        StateCase{"SelectionOnSysLogTab", With(UnackedSelected, [](Snapshot& s) { s.tab = 2; }), None},
        StateCase{"IDCodeRowOnIdCodesTab", With(OnTab(4), [](Snapshot& s) { s.idCodeHasCurrent = true; }),
                  Enabled([](Buttons& b) { b.showComments = true; })},
        StateCase{"TranslationOnIdCodesTab", With(OnTab(4), [](Snapshot& s) { s.translationNodeSelected = true; }),
                  Enabled([](Buttons& b) { b.editIDCodes = b.setService = true; })},
        StateCase{"TranslationOnTypesTab", With(OnTab(5), [](Snapshot& s) { s.translationNodeSelected = true; }),
                  Enabled([](Buttons& b) { b.editTypes = true; })},
        // A port node is no translation: nothing to edit, also on tab 4.
        StateCase{"PortNodeOnIdCodesTab", With(OnTab(4), [](Snapshot& s) { s.idCodeHasCurrent = true; }),
                  Enabled([](Buttons& b) { b.showComments = true; })},
        StateCase{"SoundPlayingOnce", With(OnTab(3), [](Snapshot& s) { s.soundState = 2; }), None},
        StateCase{"SoundOnceAsked", With(OnTab(3), [](Snapshot& s) { s.soundState = 1; }), None},
        StateCase{"RepeatingSoundAsked", With(OnTab(3), [](Snapshot& s) { s.soundState = 3; }),
                  Enabled([](Buttons& b) { b.soundStop = true; })},
        StateCase{"RepeatingSound", With(OnTab(3), [](Snapshot& s) { s.soundState = 4; }),
                  Enabled([](Buttons& b) { b.soundStop = true; })},
        StateCase{"ShowLastOnly", With(OnTab(0), [](Snapshot& s) { s.showLastChecked = true; }), None},
        StateCase{"TabAutomaticOnly", With(OnTab(0), [](Snapshot& s) { s.tabAutomaticChecked = true; }), None},
        StateCase{"BothShowMarks", With(OnTab(0), [](Snapshot& s) { s.showLastChecked = s.tabAutomaticChecked = true; }),
                  Enabled([](Buttons& b) {
                      b.showLastPressed = true;
                      b.showLastImage = ToolBarState::ShowLastPressedImage;
                  })}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

struct ServiceCase {
    const char* name;
    bool translation;
    bool idCodeRow;
    bool client;
    qint16 level;
    bool opens;
};

TEST(ToolBarStateTest, ServiceDropDownNeedsARowAndClientRights)
{
    // Stand-alone opens at level 0, while a client needs level 1 or more. A translation and an
    // ID-code row are both needed.
    const ServiceCase cases[] = {
        {"stand-alone", true, true, false, 0, true},
        {"client level 0", true, true, true, 0, false},
        {"client level 1", true, true, true, 1, true},
        {"client level 2", true, true, true, 2, true},
        {"no translation", false, true, false, 0, false},
        {"no ID-code row", true, false, true, 2, false},
    };
    for (const ServiceCase& c : cases)
        EXPECT_EQ(ToolBarState::MayOpenServiceMenu(c.translation, c.idCodeRow, c.client, c.level), c.opens) << c.name;
}

TEST(ToolBarStateTest, MapReferenceFindsItsEntryWithoutRegardToCase)
{
    // MapTarget drops everything from the first "/" and upper-cases "translation\map". An empty
    // reference gives an empty target.
    EXPECT_EQ(ToolBarState::MapTarget("Plant", "Hall2.bmp/120/40"), "PLANT\\HALL2.BMP");
    EXPECT_EQ(ToolBarState::MapTarget("Plant", "Hall2.bmp"), "PLANT\\HALL2.BMP");
    EXPECT_EQ(ToolBarState::MapTarget("Plant", ""), "");

    const QStringList entries = {"Plant\\Hall2", "Other\\Hall2.bmp", "Plant\\Hall2.bmp", "plant\\HALL2.BMP"};
    // The result counts from 1, and 0 means not found. Entry 0 lacks ".bmp" and entry 1 is another
    // translation, so the first case-insensitive match is entry 2, reported as 3.
    EXPECT_EQ(ToolBarState::FindMapEntry(entries, "PLANT\\HALL2.BMP"), 3);
    EXPECT_EQ(ToolBarState::FindMapEntry(entries, "PLANT\\HALL3.BMP"), 0);
    EXPECT_EQ(ToolBarState::FindMapEntry(entries, ""), 0);
}

}  // namespace
