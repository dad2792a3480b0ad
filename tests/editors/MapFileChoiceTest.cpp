// Where the map file chooser starts and what a chosen file writes into the map field.
#include "TestSupport.h"

#include "editors/MapFileChoice.h"

#include <gtest/gtest.h>

namespace {

// Ends in a slash, as the chooser's start folder does.
const QString Maps = "/data/Maps/Main/";

TEST(MapFileChoice, StartFollowsTheFieldThenTheLastChoice)
{
    struct Case {
        QString field;
        QString last;
        MapFileChoice::Start start;
    };
    // A field value is resolved against the maps folder, with backslashes turned into slashes, and
    // becomes both start values. An empty field with a last choice gives an empty start. With
    // neither, only the folder part is set, to the maps folder.
    const Case cases[] = {
        {"plan.png", "", {Maps + "plan.png", Maps + "plan.png"}},
        {"plan.png", "/x/last.png", {Maps + "plan.png", Maps + "plan.png"}},
        {"\\srv\\maps\\site.png", "", {"/srv/maps/site.png", "/srv/maps/site.png"}},
        // Where the chooser last was, not the maps folder.
        {"", "/x/last.png", {}},
        {"", "", {"", Maps}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFileChoice::StartOf(c.field, c.last, Maps), c.start) << c.field.toStdString();
}

TEST(MapFileChoice, BareNameOnlyDirectlyInTheMapsFolder)
{
    struct Case {
        QString chosen;
        QString field;
    };
    // The bare name is kept only for a file directly inside the maps folder, compared regardless
    // of letter case. Mainland does not match Main/. Every other file comes back as its full path
    // with backslashes.
    const Case cases[] = {
        {Maps + "plan.png", "plan.png"},
        {"/data/maps/MAIN/plan.png", "plan.png"},
        {Maps + "floors/first.png", "\\data\\Maps\\Main\\floors\\first.png"},
        {"/srv/other/site.png", "\\srv\\other\\site.png"},
        {"/data/Maps/Mainland/plan.png", "\\data\\Maps\\Mainland\\plan.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapFileChoice::FieldOf(c.chosen, Maps), c.field) << c.chosen.toStdString();
}

}  // namespace
