/*
 * Tests ServiceIntervalCaptions, which turns a comma-separated list of minute counts into
 * captions. The captions are built from texts 603–609 of a language file written for the test, so
 * the file must be written, selected with the Language key and loaded first.
 */
#include "core/settings/ServiceIntervalCaptions.h"
#include "core/settings/Settings.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceIntervalCaptions, Table)
{
    TempDataFolder folder;
    // LoadLanguageFile looks for QX_Lang.<language> in the program folder, which is set here to
    // the temporary folder.
    State().ProgramFolder = folder.Path();
    folder.Write("QX_Lang.902", "0=Captions\r\n603=Logging only for\r\n604=day\r\n605=days\r\n606=hour\r\n"
                                "607=hours\r\n608=minute\r\n609=minutes\r\n");
    WriteIni("General", "Language", "902");
    ASSERT_TRUE(LoadLanguageFile());

    // Example: 3001 minutes = 2 days (2880) + 2 hours (120) + 1 minute, with singular or plural
    // texts chosen by count.
    const struct {
        const char* intervals;
        QStringList captions;
    } rows[] = {
        {"30,60", {"Logging only for 30 minutes", "Logging only for 1 hour"}},
        {"1500", {"Logging only for 1 day, 1 hour"}},
        {"3001", {"Logging only for 2 days, 2 hours, 1 minute"}},
        {"1", {"Logging only for 1 minute"}},
        {"", {}},
        // A field that reads as no minutes still makes its item.
        {"0", {"Logging only for "}},
        {"abc", {"Logging only for "}},
        // The list ends at the first empty field.
        {"30,,60", {"Logging only for 30 minutes"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.intervals);
        EXPECT_EQ(ServiceIntervalCaptions(row.intervals), row.captions);
    }
}

}  // namespace
