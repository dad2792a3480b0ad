// The ID-code popup's commands over the fixture translation "Objects": each service mode set
// and ended, the ".ServiceOut" journal, what goes over the link, and refusals by user level.
#include "mainwindow/commands/IDCodeMenuCommands.h"

#include "EntryStation.h"
#include "SysLogLines.h"
#include "core/dispatch/DispatchState.h"
#include "core/settings/StationState.h"
#include "core/text/AnsiTextFile.h"
#include "core/text/LanguageTexts.h"
#include "dialogs/PeriodChoice.h"
#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationStateLines.h"
#include "intake/translations/cTranslate.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Turns an offset in seconds from the station's fixed Now into the DateValue form that the
// commands store.
DateValue At(int secondsFromNow)
{
    return DateValue::FromDateTime(EntryStation::Now.addSecs(secondsFromNow));
}

// Gives the same instant as ISO text, the form in which the fake link records its calls.
QString Iso(int secondsFromNow)
{
    return EntryStation::Now.addSecs(secondsFromNow).toString(Qt::ISODate);
}

class IDCodeMenuCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pairs the fixture translation "Objects" with its ID code "1001". The test fails early if
        // either is missing.
        target = {FindTranslation("Objects"), station.IDCode("Objects", "1001")};
        ASSERT_TRUE(target.translation && target.idCode);
        // The service intervals are 30 and 60 minutes. As the first test shows, LoggingOnly's
        // indexes 1 and 2 pick them and set ends 1800 and 3600 seconds from now.
        Config().ServiceIntervals = "30,60";
    }

    // Reads the "Objects" .ServiceOut journal line by line. When nothing was journalled the list
    // is empty.
    QStringList Journal() const
    {
        QStringList lines;
        AnsiTextFile::ReadLines(TranslationFiles::ServiceOutFile("Objects"), lines);
        return lines;
    }
    void BeServer() { State().IsNetworkServer = true; }
    // Creates the client log folder, then marks the station a network client at the given user
    // level. Level 0 is refused and level 1 is allowed, as the tests below show.
    void BeClient(qint16 level)
    {
        QDir().mkpath(station.folder.File("LogFiles_Client"));
        State().IsNetworkClient = true;
        State().UserLevel = level;
    }

    FakeMainWindow window;
    FakeStationLink link;
    EntryStation station{QStringLiteral("entry")};
    IDCodeMenuCommands::Target target;
};

TEST_F(IDCodeMenuCommandsTest, LoggingOnlyEntriesSetModesAndJournalOnServer)
{
    BeServer();
    const struct {
        int index;
        qint16 mode;
        int endSeconds;  // -1: the end stays
    } rows[] = {{1, 1, 30 * 60}, {2, 1, 60 * 60}, {0, 3, -1}, {3, 1, 0}};
    // The rows run on one ID code in order, so the end that mode 3 keeps is the 3600 s set by the
    // row before it.
    for (const auto& row : rows) {
        const DateValue endBefore = target.idCode->m_ServicePeriodEnd;
        IDCodeMenuCommands::LoggingOnly(target, row.index);
        EXPECT_EQ(target.idCode->m_ServiceMode, row.mode) << row.index;
        EXPECT_EQ(target.idCode->m_ServicePeriodEnd, row.endSeconds < 0 ? endBefore : At(row.endSeconds)) << row.index;
    }
    // A journal line holds the ID code, the mode, an empty begin and the end, separated by
    // semicolons.
    const auto line = [](int mode, int endSeconds) {
        return "1001;" + QString::number(mode) + ';' + TranslationStateLines::FormatTime(DateValue()) + ';' +
               TranslationStateLines::FormatTime(At(endSeconds));
    };
    EXPECT_EQ(Journal(), QStringList({line(1, 1800), line(1, 3600), line(3, 3600), line(1, 0)}));
    // Mode 3 carries the period chosen last.
    EXPECT_EQ(link.calls,
              QStringList({"SendServiceModeToClients Objects 1001 mode=1 " + Iso(0) + " " + Iso(1800),
                           "SendServiceModeToClients Objects 1001 mode=1 " + Iso(0) + " " + Iso(3600),
                           "SendServiceModeToClients Objects 1001 mode=3 " + Iso(0) + " " + Iso(3600),
                           "SendServiceModeToClients Objects 1001 mode=1 " + Iso(0) + " " + Iso(0)}));
}

TEST_F(IDCodeMenuCommandsTest, InUseEndsAModeOnceAndIsQuietWhenAlreadyInUse)
{
    BeServer();
    target.idCode->m_ServiceMode = 3;
    IDCodeMenuCommands::InUse(target);
    IDCodeMenuCommands::InUse(target);
    EXPECT_EQ(target.idCode->m_ServiceMode, 0);
    EXPECT_EQ(Journal().size(), 1);
    EXPECT_TRUE(Journal().value(0).startsWith("1001;0;"));
    EXPECT_EQ(link.calls.size(), 1);
    EXPECT_TRUE(link.calls.value(0).startsWith("SendServiceModeToClients Objects 1001 mode=0"));
}

TEST_F(IDCodeMenuCommandsTest, ServicePeriodFromTheDialogAndItsCancel)
{
    // Stand-alone: journalled, nothing sent.
    IDCodeMenuCommands::ServicePeriod(target, [] {
        // A stand-alone station (neither server nor client) is asked for a period; the dialog is
        // proposed now as its begin.
        EXPECT_EQ(PeriodChoice().PeriodBegin, At(0));
        PeriodChoice().PeriodBegin = At(600);
        PeriodChoice().PeriodEnd = At(7200);
        PeriodChoice().PeriodChosen = true;
    });
    // A chosen period sets mode 2 with exactly the begin and end picked in the dialog.
    EXPECT_EQ(target.idCode->m_ServiceMode, 2);
    EXPECT_EQ(target.idCode->m_ServicePeriodBegin, At(600));
    EXPECT_EQ(target.idCode->m_ServicePeriodEnd, At(7200));
    ASSERT_EQ(Journal().size(), 1);

    // The dialog proposes the object's period; a cancel changes nothing.
    IDCodeMenuCommands::ServicePeriod(target, [] {
        EXPECT_EQ(PeriodChoice().PeriodBegin, At(600));
        EXPECT_EQ(PeriodChoice().PeriodEnd, At(7200));
        // PeriodChosen is not set this time, so the changed begin is discarded as a cancel.
        PeriodChoice().PeriodBegin = At(1);
    });
    EXPECT_EQ(target.idCode->m_ServicePeriodBegin, At(600));
    EXPECT_EQ(Journal().size(), 1);
    // As a stand-alone station, neither call sent anything over the link.
    EXPECT_TRUE(link.calls.isEmpty());
}

TEST_F(IDCodeMenuCommandsTest, OpeningTheServiceMenuEndsPassedModes)
{
    BeServer();
    const struct {
        const char* name;
        qint16 mode;
        int begin;
        int end;
        qint16 after;
        bool inUse;
        bool state;
    } rows[] = {
        {"logging only, end passed", 1, -600, -1, 0, true, false},
        {"logging only, end is now", 1, -600, 0, 1, false, true},
        {"period begun", 2, -1, 600, 1, false, true},
        {"period wholly passed", 2, -600, -1, 0, true, false},
        {"period to come", 2, 60, 600, 2, false, true},
        {"without end", 3, -600, -1, 3, false, false},
    };
    for (const auto& row : rows) {
        // The journal and the link calls are reset for each row, so only this opening's change is
        // counted.
        QFile::remove(TranslationFiles::ServiceOutFile("Objects"));
        link.calls.clear();
        target.idCode->m_ServiceMode = row.mode;
        target.idCode->m_ServicePeriodBegin = At(row.begin);
        target.idCode->m_ServicePeriodEnd = At(row.end);
        const IDCodeMenuCommands::ServiceMenuState menu = IDCodeMenuCommands::OpenServiceMenu(target);
        EXPECT_EQ(target.idCode->m_ServiceMode, row.after) << row.name;
        EXPECT_EQ(menu.inUseChecked, row.inUse) << row.name;
        EXPECT_EQ(menu.stateChecked, row.state) << row.name;
        EXPECT_EQ(menu.withoutEndChecked, row.after == 3) << row.name;
        // A mode that changed is journalled once and sent once; an unchanged mode leaves no trace.
        const bool changed = row.after != row.mode;
        EXPECT_EQ(Journal().size(), changed ? 1 : 0) << row.name;
        EXPECT_EQ(link.calls.size(), changed ? 1 : 0) << row.name;
    }
}

TEST_F(IDCodeMenuCommandsTest, ClientAsksTheServerAndChangesNothingItself)
{
    BeClient(1);
    // At level 1 the client sends the request with the period that index 1 would set, but leaves
    // the mode and the journal alone. The alive-test reset is likewise only asked of the server.
    IDCodeMenuCommands::LoggingOnly(target, 1);
    IDCodeMenuCommands::ResetAliveTestTimer({target.translation, station.IDCode("Objects", "1002")});
    EXPECT_EQ(target.idCode->m_ServiceMode, 0);
    EXPECT_TRUE(Journal().isEmpty());
    EXPECT_EQ(link.calls, QStringList({"SendServiceModeToServer Objects 1001 mode=1 " + Iso(0) + " " + Iso(1800),
                                       "SendAliveTestResetToServer Objects 1002"}));
}

TEST_F(IDCodeMenuCommandsTest, RefusedAtTooLowALevelAlsoAfterTheDialog)
{
    // At level 0 all four commands are refused, and ServicePeriod refuses before its dialog opens.
    BeClient(0);
    IDCodeMenuCommands::LoggingOnly(target, 1);
    IDCodeMenuCommands::InUse(target);
    IDCodeMenuCommands::ResetAliveTestTimer(target);
    bool asked = false;
    IDCodeMenuCommands::ServicePeriod(target, [&] { asked = true; });
    EXPECT_FALSE(asked);

    // Logged out while the dialog was open.
    State().UserLevel = 1;
    // Level 1 passes the check before the dialog. The dialog drops the level to 0, and the chosen
    // period is refused after it closes.
    IDCodeMenuCommands::ServicePeriod(target, [] {
        PeriodChoice().PeriodEnd = At(600);
        PeriodChoice().PeriodChosen = true;
        State().UserLevel = 0;
    });
    EXPECT_TRUE(link.calls.isEmpty());
    // Five refusals are logged with text 5592: four at level 0 and one after the dialog.
    EXPECT_EQ(SysLogEntries().filter(GetText(5592)).size(), 5) << SysLogEntries().join('\n').toStdString();
}

TEST_F(IDCodeMenuCommandsTest, AliveTestResetRestartsTheIntervalAndTellsClients)
{
    BeServer();
    const auto alive = station.IDCode("Objects", "1002");
    alive->m_AliveTestIntervalHasExceeded = true;
    IDCodeMenuCommands::ResetAliveTestTimer({target.translation, alive});
    // The next expiry is set one interval from now, 60 minutes for this fixture code, and the
    // exceeded flag is cleared.
    EXPECT_EQ(alive->m_NextAliveTestExpirationTime, At(60 * 60));
    EXPECT_FALSE(alive->m_AliveTestIntervalHasExceeded);
    EXPECT_EQ(link.calls, QStringList({"SendAliveTestResetToClients Objects 1002"}));

}

// Intervals past 16-bit minutes (a month, a year) restart like any other.
TEST_F(IDCodeMenuCommandsTest, MonthlyAndYearlyAliveTestsRestart)
{
    BeServer();
    const auto alive = station.IDCode("Objects", "1002");
    // The values 32767 and 32768 sit on either side of the 16-bit limit, and 43200 and 525600
    // minutes are 30 and 365 days. The largest gives 31,536,000 seconds, which still fits a
    // qint32.
    for (const qint32 minutes : {32767, 32768, 43200, 525600}) {
        alive->m_AliveTestInterval = minutes;
        alive->m_NextAliveTestExpirationTime = At(-60);
        alive->m_AliveTestIntervalHasExceeded = true;
        IDCodeMenuCommands::ResetAliveTestTimer({target.translation, alive});
        EXPECT_EQ(alive->m_NextAliveTestExpirationTime, At(minutes * 60)) << minutes;
        EXPECT_FALSE(alive->m_AliveTestIntervalHasExceeded) << minutes;
    }
}

TEST_F(IDCodeMenuCommandsTest, PopupEntriesMarkCodesWithInformationTexts)
{
    Config().ViewTypeCodeInfo = true;
    // Information files exist for the first type code and for data code BA, so only those captions
    // carry the " *" marker.
    station.folder.Write("Information/Objects/1001/" + target.translation->m_TypeCodes.At(0)->m_TypeCode + ".TXT",
                         "text");
    station.folder.Write("Settings/Objects.DataCode", "[Event]\r\nBA=Burglary alarm;1\r\nFA=Fire alarm;1\r\n");
    station.folder.Write("Information/Objects/1001/BA.TXT", "text");
    const auto& typeCodes = target.translation->m_TypeCodes;
    ASSERT_FALSE(typeCodes.IsEmpty());

    // With slot 8 the popup lists both type codes and the data codes read from Objects.DataCode. A
    // caption is the code, an optional " *", a tab and the name.
    const IDCodeMenuCommands::PopupEntries sia =
        IDCodeMenuCommands::PreparePopup(*target.translation, *target.idCode, 8);
    EXPECT_EQ(sia.typeCodeCaptions.size(), typeCodes.Count());
    EXPECT_EQ(sia.typeCodeCaptions.value(0), typeCodes.At(0)->m_TypeCode + " *\t" + typeCodes.At(0)->m_Name);
    EXPECT_EQ(sia.dataCodeCaptions, QStringList({"BA *\tBurglary alarm", "FA\tFire alarm"}));
    // CodeOfCaption returns the code alone, without the marker and the name.
    EXPECT_EQ(IDCodeMenuCommands::CodeOfCaption(sia.dataCodeCaptions[0]), "BA");
    EXPECT_FALSE(sia.resetEnabled);
    EXPECT_TRUE(sia.typeCodeMenuEnabled && sia.dataCodeMenuEnabled);

    // Another slot gives no data codes, and a missing share disables both.
    State().NoServerShare = true;
    const IDCodeMenuCommands::PopupEntries robofon =
        IDCodeMenuCommands::PreparePopup(*target.translation, *target.idCode, 2);
    EXPECT_TRUE(robofon.dataCodeCaptions.isEmpty());
    EXPECT_FALSE(robofon.typeCodeMenuEnabled || robofon.dataCodeMenuEnabled);
}

TEST_F(IDCodeMenuCommandsTest, EditorFailuresAndRefusedNamesAreLogged)
{
    // An empty editor setting is logged with text 1020 and an empty quoted command.
    Config().EditApp = "";
    IDCodeMenuCommands::EditInformation(target);
    Config().EditApp = "/nonexistent/editor --new-window";
    // A name that climbs out of the folder is refused and logged with text 5593. The editor that
    // follows fails to start and is logged with its full command line.
    IDCodeMenuCommands::EditSpecificInformation(target, "../x *\tBad");
    IDCodeMenuCommands::EditSpecificInformation(target, "BA *\tBurglary alarm");
    const QStringList log = SysLogEntries();
    EXPECT_EQ(log.filter(GetText(1020) + " '' (").size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(GetText(5593)).size(), 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(GetText(1020) + " '/nonexistent/editor --new-window' (").size(), 1);
    // The object's information folder exists after the edits.
    EXPECT_TRUE(QFileInfo(station.folder.File("Information/Objects/1001")).isDir());
}

TEST_F(IDCodeMenuCommandsTest, CommentsOpenTheObjectsCommentWindow)
{
    // Comments points the dispatch at "Objects/1001" with no type code and the object's own map
    // name.
    IDCodeMenuCommands::Comments(target);
    EXPECT_EQ(Dispatch().CurrentCommentKey, "Objects/1001");
    EXPECT_EQ(Dispatch().CurrentTypeCode, "");
    EXPECT_EQ(Dispatch().CurrentMapName, target.idCode->m_MapName);
}

}  // namespace
