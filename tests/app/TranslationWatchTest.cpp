/*
 * Runs TranslationWatch against a temporary data folder on a fixed clock. Tick is given 100 ms per
 * call, and once more than the reload period has passed it compares the translation files' times
 * and asks the window to reload them; Pass runs one check at once without ticks. A check also
 * takes service orders from the translation's ServiceIn files in Data, applies them to the loaded
 * codes and deletes the files, and on a server hands each applied order to the link. The window
 * and the link only record what they are asked, so the tests read their calls lists.
 */
#include "app/TranslationWatch.h"

#include "app/SystemTimer.h"

#include "FakeMainWindow.h"
#include "FakeStationLink.h"
#include "SysLogLines.h"
#include "TestSupport.h"
#include "core/settings/ConfigValues.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "intake/translations/TranslationFiles.h"
#include "intake/translations/TranslationLoader.h"
#include "intake/translations/TranslationState.h"
#include "platform/Clock.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixed "now" for every test: files stamped an hour before it count as unchanged, and files
// stamped at it count as changed.
const QDateTime Start(QDate(2024, 3, 5), QTime(12, 0, 0));

class TranslationWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set before files are stamped and loaded, so the loaded translation
        // remembers times measured against Start; TearDown gives the clock back its normal source.
        Clock::SetSource([] { return Start; });
        folder.Write("Settings/Main.IDCode", "ABC1;One\r\n200;Two\r\n");
        folder.Write("Settings/Main.TypeCode", "BA;Burglary;2\r\n");
        Stamp("Settings/Main.IDCode", Start.addSecs(-3600));
        Stamp("Settings/Main.TypeCode", Start.addSecs(-3600));
        // The loaded translation is kept so tests can read its codes after a reload or after
        // service orders are applied.
        translation = LoadTranslation("Main", true);
        // What the main window's reload does to the translations.
        window.onReloadTranslations = [] {
            for (const auto& loaded : TranslationData().Translations) {
                loaded->m_IsToBeDeleted = true;
                LoadTranslation(loaded->m_FileName, false);
            }
        };
        // Period 1 with 100 ms ticks: ten ticks only reach the period and the eleventh passes it.
        // Service info exchange is on, so orders are read during a pass.
        Config().AutoReloadTranslations = 1;
        Config().AutoExchangeServiceInfo = true;
    }
    void TearDown() override { Clock::SetSource({}); }

    // Opening the file read-write lets setFileTime change its modification time. Assertions here
    // end only this helper.
    void Stamp(const QString& relative, const QDateTime& time)
    {
        QFile file(folder.File(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // Each tick reports 100 ms as elapsed, so count ticks add up to count × 100 ms.
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            TranslationWatch::Tick(100);
    }

    // The code must exist. IndexOfCode gives the position that At dereferences.
    const cIDCode& Code(const QString& code) const { return *translation->m_IdCodes.At(translation->m_IdCodes.IndexOfCode(code)); }

    TempDataFolder folder;
    FakeMainWindow window;
    FakeStationLink link;
    std::shared_ptr<cTranslate> translation;
};

TEST_F(TranslationWatchTest, ChangedFileIsReloadedOnceWithItsLogLine)
{
    // Another case on disk than the translation's name: found all the same.
    QFile::rename(folder.File("Settings/Main.IDCode"), folder.File("Settings/main.idcode"));
    folder.Write("Settings/main.idcode", "ABC1;One\r\n200;Two\r\n300;Three\r\n");
    Stamp("Settings/main.idcode", Start);
    Ticks(10);  // exactly the period: not yet
    EXPECT_TRUE(window.CallsStartingWith("ReloadTranslations").isEmpty());
    Ticks(1);
    EXPECT_EQ(window.CallsStartingWith("ReloadTranslations").size(), 1);
    EXPECT_EQ(translation->m_IdCodes.Count(), 3);
    // The reload logs text 5151 at priority 2, with the file path as it is spelled on disk.
    EXPECT_TRUE(SysLogEntries().contains("2;" + GetText(5151) + " (" + folder.File("Settings/main.idcode") + ")"))
        << SysLogEntries().join("\n").toStdString();
    // Forty more ticks bring no second reload, because the file's time no longer differs from what
    // was loaded.
    Ticks(40);
    EXPECT_EQ(window.CallsStartingWith("ReloadTranslations").size(), 1);
}

// Three cases do nothing. A client skips the check, period 0 skips both the reload and the order
// file, and a translation whose file is gone is not reloaded even when Pass is called directly.
TEST_F(TranslationWatchTest, NothingOnClientsWithoutPeriodOrForMissingFiles)
{
    Stamp("Settings/Main.TypeCode", Start);
    State().IsNetworkClient = true;
    Ticks(30);
    State().IsNetworkClient = false;
    Config().AutoReloadTranslations = 0;
    folder.Write("Data/Main.ServiceIn", "ABC1;3;20240301000000;20240302000000\r\n");
    Ticks(30);
    EXPECT_TRUE(window.calls.isEmpty());
    // With period 0 the order file is left where it is, untouched.
    EXPECT_TRUE(QFile::exists(folder.File("Data/Main.ServiceIn")));

    Config().AutoReloadTranslations = 1;
    Stamp("Settings/Main.TypeCode", Start.addSecs(-3600));
    QFile::remove(folder.File("Settings/Main.IDCode"));
    TranslationWatch::Pass();
    EXPECT_TRUE(window.calls.isEmpty());
}

TEST_F(TranslationWatchTest, ServiceOrdersAppliedInOrderThenRemoved)
{
    State().IsNetworkServer = true;
    // Lines apply in order. "abc1" matches ABC1 in any case, NOPE matches no code and is skipped,
    // and "3x" still gives mode 3, so ABC1 ends with the last line's values. Its end
    // 20241301250000 means month 13 of 2024, which is January 2025, and day 1 at hour 25, which is
    // 2 January at 01:00.
    folder.Write("Data/Main.ServiceIn",
                 "abc1;2;20240305120000;20240306120000\r\nNOPE;1;20240101000000;20240102000000\r\n"
                 "ABC1;3x;20240301000000;20241301250000\r\n");
    TranslationWatch::Pass();
    EXPECT_EQ(Code("ABC1").m_ServiceMode, 3);
    EXPECT_EQ(Code("ABC1").m_ServicePeriodBegin.ToDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    // Month 13 and hour 25 roll over.
    EXPECT_EQ(Code("ABC1").m_ServicePeriodEnd.ToDateTime(), QDateTime(QDate(2025, 1, 2), QTime(1, 0)));
    EXPECT_EQ(Code("200").m_ServiceMode, 0);
    // On a server each applied order goes to the clients, so there are two calls; the first
    // carries mode 2 from the first line.
    EXPECT_EQ(link.calls.size(), 2);
    EXPECT_TRUE(link.calls.at(0).startsWith("SendServiceModeToClients Main ABC1 mode=2")) << link.calls.at(0).toStdString();
    EXPECT_FALSE(QFile::exists(folder.File("Data/Main.ServiceIn")));
    EXPECT_FALSE(QFile::exists(folder.File("Data/Main.ServiceIn$$$")));
    // Orders from outside write no service-out record.
    EXPECT_FALSE(QFile::exists(TranslationFiles::ServiceOutFile("Main")));
    EXPECT_TRUE(window.calls.isEmpty());
}

// Orders left in the $$$ file are applied before the new ServiceIn file, so mode 1 is overwritten
// by mode 3, and both files are removed.
TEST_F(TranslationWatchTest, OrdersLeftFromAnUnfinishedTakeComeFirst)
{
    folder.Write("Data/Main.ServiceIn$$$", "ABC1;1;20240301000000;20240302000000\r\n");
    folder.Write("Data/Main.ServiceIn", "ABC1;3;20240303000000;20240304000000\r\n");
    TranslationWatch::Pass();
    EXPECT_EQ(Code("ABC1").m_ServiceMode, 3);
    EXPECT_FALSE(QFile::exists(folder.File("Data/Main.ServiceIn$$$")));
    EXPECT_FALSE(QFile::exists(folder.File("Data/Main.ServiceIn")));
    EXPECT_TRUE(link.calls.isEmpty());  // a stand-alone station sends nothing
}

TEST_F(TranslationWatchTest, OverlongOrderLinesAreSkippedWithOneLogLine)
{
    // The 4000 semicolons make each of these two lines too long to be read as an order.
    const QByteArray longLine = "ABC1;1;20240301000000;20240302000000" + QByteArray(4000, ';');
    folder.Write("Data/Main.ServiceIn", longLine + "\r\n" + longLine + "\r\n200;2;20240303000000;20240304000000\r\n" +
                                            "ABC1;3;20240305000000;20240306000000");
    TranslationWatch::Pass();
    EXPECT_EQ(Code("200").m_ServiceMode, 2);
    // The last line ends without a line break and still counts.
    EXPECT_EQ(Code("ABC1").m_ServiceMode, 3);
    EXPECT_EQ(Code("ABC1").m_ServicePeriodBegin.ToDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // Both skipped lines together write one log line, text 5153 at priority 3 with the translation
    // name.
    EXPECT_EQ(SysLogEntries().count("3;" + GetText(5153) + " (Main)"), 1) << SysLogEntries().join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(folder.File("Data/Main.ServiceIn")));
    EXPECT_FALSE(QFile::exists(folder.File("Data/Main.ServiceIn$$$")));
}

// A translation named "../Main" would reach outside Data, so its order file in the folder root is
// refused. Over two passes it is logged once with text 5150, it stays on disk, and the codes are
// not changed.
TEST_F(TranslationWatchTest, OrderFileOfARefusedNameIsLoggedOnceAndLeftAlone)
{
    auto outside = std::make_shared<cTranslate>();
    outside->m_FileName = "../Main";
    TranslationData().Translations.append(outside);
    const QString order = folder.Write("Main.ServiceIn", "ABC1;3;20240301000000;20240302000000\r\n");
    TranslationWatch::Pass();
    TranslationWatch::Pass();
    EXPECT_TRUE(QFile::exists(order));
    EXPECT_EQ(SysLogEntries().count("3;" + GetText(5150) + " (../Main)"), 1) << SysLogEntries().join("\n").toStdString();
    EXPECT_EQ(Code("ABC1").m_ServiceMode, 0);
}

}  // namespace
