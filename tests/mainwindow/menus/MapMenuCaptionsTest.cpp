/*
 * Map menu captions come first from the map references of each translation's ID codes, then from
 * the files in that translation's folder under Maps in the shared folder, with folder names
 * matched regardless of case and each file given once. The fixture points the shared folder at a
 * temporary one and resets station state before and after, so no test sees another's settings. A
 * network client without a share asks the server for each translation's file list instead.
 */
#include "mainwindow/menus/MapMenuCaptions.h"

#include "FakeStationLink.h"
#include "TestSupport.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Maps = QList<MapMenuCaptions::TranslationMaps>;

class MapMenuCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStationState();
        State().SharedFolder = folder.Path();
        // The folder names differ in case from the translation names, as made by hand.
        folder.Write("Maps/plant/Hall2.BMP", "x");
        // A name padded with blanks, a subfolder, a hidden file and an empty folder test what
        // counts as a map.
        folder.Write("Maps/plant/  Yard.bmp  ", "x");
        folder.Write("Maps/plant/Basement/Deep.bmp", "x");
        folder.Write("Maps/plant/.hidden.bmp", "x");
        folder.Write("Maps/OFFICE/Hall2.BMP", "x");
        QDir().mkpath(folder.File("Maps/empty"));
    }

    void TearDown() override { ResetStationState(); }

    QStringList Build(const Maps& translations) const
    {
        return MapMenuCaptions::Build(translations, MapMenuCaptions::MapFolderList);
    }

    TempDataFolder folder;
};

TEST_F(MapMenuCaptionsTest, IDCodeMapsFirstThenFolderFilesEachOnce)
{
    // "/1/2" has an empty name before its coordinates, so Empty adds nothing. The second hall2
    // reference and the plant folder's Hall2.BMP add no entry beyond the first spelling.
    const Maps translations = {
        {"Plant", {"hall2.bmp/10/20", "", "Roof.bmp", "HALL2.bmp/5/5"}},
        {"Office", {}},
        {"Empty", {"/1/2"}},
    };
    // Folders and hidden files are no maps; blanks around a name are dropped.
    EXPECT_EQ(Build(translations), QStringList({"Plant\\hall2.bmp", "Plant\\Roof.bmp", "Plant\\Yard.bmp",
                                                "Office\\Hall2.BMP"}));
}

TEST_F(MapMenuCaptionsTest, NoMapsAnywhereGivesNoCaptions)
{
    EXPECT_TRUE(Build({{"Empty", {""}}, {"Missing", {}}}).isEmpty());
}

// A translation name from outside must not lead out of the maps folder.
TEST_F(MapMenuCaptionsTest, NameThatIsNoFolderNameListsNothing)
{
    folder.Write("Secret.bmp", "x");
    // ".." and a name holding "/" are not taken as folder names, so Secret.bmp above the maps
    // folder is never listed.
    EXPECT_TRUE(Build({{"..", {}}, {"Maps/../..", {}}}).isEmpty());
}

TEST_F(MapMenuCaptionsTest, ClientWithoutShareAsksTheServerPerTranslation)
{
    FakeStationLink link;
    // The answer is split on "|". Repeats in any case appear once, and the list ends at its first
    // empty part, so Late.bmp is not taken. Office has no answer and adds nothing.
    link.fileLists.insert("Maps\\Plant\\*.*", "Hall2.bmp|hall2.BMP|Gate.bmp||Late.bmp|");
    State().IsNetworkClient = true;
    State().NoServerShare = true;
    EXPECT_EQ(Build({{"Plant", {}}, {"Office", {}}}), QStringList({"Plant\\Hall2.bmp", "Plant\\Gate.bmp"}));
    EXPECT_EQ(link.calls, QStringList({"ScanForFiles Maps\\Plant\\*.*", "ScanForFiles Maps\\Office\\*.*"}));
}

}  // namespace
