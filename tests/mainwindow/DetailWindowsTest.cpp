// One comment or map window per object shown: found again by its identity, restored when
// minimised, numbered across both kinds; nothing opens without a translation or map.
#include "TestSupport.h"

#include "core/dispatch/DispatchState.h"
#include "core/events/cAlarm.h"
#include "core/settings/ConfigValues.h"
#include "mainwindow/DetailWindows.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test starts from cleared dispatch and detail-window state, with factories that record what
// opens instead of building real dialogs. TearDown clears the factories before the state, because
// both lambdas capture this fixture.
class DetailWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDispatchState();
        ResetDetailWindows();
        SetCommentBoxFactory([this](qint32 index) { return Make("comment", index); });
        SetMapBoxFactory([this](qint32 index) { return Make("map", index); });
    }
    void TearDown() override
    {
        SetCommentBoxFactory({});
        SetMapBoxFactory({});
        ResetDetailWindows();
        ResetDispatchState();
    }

    // Records each opening as the kind followed by the number the window was given, for example
    // "map1". The widget is kept in windows so the returned raw pointer stays valid; windows[i] is
    // the i-th window opened.
    QWidget* Make(const QString& kind, qint32 index)
    {
        windows.push_back(std::make_unique<QWidget>());
        opened << kind + QString::number(index);
        return windows.back().get();
    }

    // The current event as the list command sets it.
    std::shared_ptr<cAlarm> Current(const QString& translation, const QString& idCode, const QString& typeCode,
                                    const QString& map)
    {
        // Fills both the event and the dispatch fields. The comment key joins translation and ID
        // code with a slash, for example "Main/1234".
        auto alarm = std::make_shared<cAlarm>();
        alarm->m_TranslationFile = translation;
        alarm->m_IdCode = idCode;
        alarm->m_TypeCode = typeCode;
        DispatchState& event = Dispatch();
        event.CurrentAlarm = alarm;
        event.CurrentTranslationFile = translation;
        event.CurrentIDCode = idCode;
        event.CurrentTypeCode = typeCode;
        event.CurrentCommentKey = translation + "/" + idCode;
        event.CurrentMapName = map;
        return alarm;
    }

    std::vector<std::unique_ptr<QWidget>> windows;
    QStringList opened;
};

TEST_F(DetailWindowsTest, SameObjectGetsOneWindowRestoredFromMinimised)
{
    const auto alarm = Current("Main", "1234", "A", "Plan/10/20");
    ShowCommentBox(true);
    // The first window is minimised, so the second request for the same object must restore it
    // rather than open another.
    windows.front()->setWindowState(Qt::WindowMinimized);
    // Another event of the same ID code and map reference, ID code spelled otherwise.
    const auto other = Current("MAIN", "1234", "B", "plan/10/20");
    // Passing false here leaves the reused window not editable, as CommentsEditable shows below.
    ShowCommentBox(false);
    EXPECT_EQ(opened, QStringList{"comment0"});
    EXPECT_FALSE(windows.front()->windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(DetailWindows().CommentsEditable);

    // Same translation and ID code, but another map position counts as another object, so a second
    // window opens as number 1.
    Current("Main", "1234", "A", "Plan/30/40");
    ShowCommentBox(true);
    EXPECT_EQ(opened, QStringList({"comment0", "comment1"}));
}

TEST_F(DetailWindowsTest, TypeCodeCountsWhileItsInformationIsShown)
{
    // With the type-code view on, type code B differs from A and opens a new window, while a
    // repeat of B finds the existing one: two windows for three requests.
    Config().ViewTypeCodeInfo = true;
    const auto first = Current("Main", "1234", "A", "");
    ShowCommentBox(true);
    const auto second = Current("Main", "1234", "B", "");
    ShowCommentBox(true);
    const auto again = Current("Main", "1234", "B", "");
    ShowCommentBox(true);
    EXPECT_EQ(opened, QStringList({"comment0", "comment1"}));
}

TEST_F(DetailWindowsTest, IDCodeWindowWithoutEventIsFoundByItsKey)
{
    Current("Main", "77", "", "");
    // Without an event the window can only be matched by its comment key, here Main/77, so the
    // second call opens nothing.
    Dispatch().CurrentAlarm.reset();
    ShowCommentBox(true);
    ShowCommentBox(true);
    EXPECT_EQ(opened, QStringList{"comment0"});
    EXPECT_TRUE(CommentWindowsOpen());
}

TEST_F(DetailWindowsTest, NumbersRunAcrossBothKindsAndMapsDifferByTranslationAndPosition)
{
    // One counter numbers both kinds. Comment0 comes first, then map1; the repeated ShowMapBox
    // finds map1. The Other translation gives map2, and a map with no position gives map3. ID code
    // 2 gets comment4, and its empty map name opens no map, so the counter ends at 5.
    Current("Main", "1", "", "Plan/1/2");
    ShowCommentBox(true);
    ShowMapBox();
    ShowMapBox();
    Current("Other", "1", "", "Plan/1/2");
    ShowMapBox();
    Current("Other", "1", "", "Plan");
    ShowMapBox();
    Current("Main", "2", "", "");
    ShowCommentBox(true);
    ShowMapBox();
    EXPECT_EQ(opened, QStringList({"comment0", "map1", "map2", "map3", "comment4"}));
    EXPECT_EQ(DetailWindows().DetailWindowCounter, 5);
    // The complete map name joins translation and map with a backslash. Entry 1 is the Other map
    // at position 1/2.
    EXPECT_EQ(DetailWindows().OpenMapWindows[1].m_CompleteMapName, "Other\\Plan/1/2");
}

TEST_F(DetailWindowsTest, ClosedWindowsLeaveAndNothingOpensWithoutTranslationOrFactory)
{
    // An empty translation file stops the comment window before its factory is called.
    Current("", "1", "", "Plan");
    ShowCommentBox(true);
    EXPECT_TRUE(opened.isEmpty());

    Current("Main", "1", "", "Plan");
    ShowCommentBox(true);
    ShowMapBox();
    // Removing the entry for window 0 leaves no comment window counted as open.
    RemoveDetailWindow(0);
    EXPECT_FALSE(CommentWindowsOpen());
    // Once the map widget is destroyed and the factory cleared, ShowMapBox leaves the map list
    // empty. The counter stays at 2 because nothing new opened.
    windows[1].reset();
    SetMapBoxFactory({});
    ShowMapBox();
    EXPECT_TRUE(DetailWindows().OpenMapWindows.empty());
    EXPECT_EQ(DetailWindows().DetailWindowCounter, 2);
}

}  // namespace
