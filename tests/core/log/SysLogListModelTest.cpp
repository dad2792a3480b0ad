/*
 * Tests SysLogListModel. The static Wrap splits a text into trimmed parts near a wrap width,
 * preferring a blank close to the cut. WrapWidthFor derives the width from window measures. The
 * three-column model gives an entry's first row its date, icon and time, while continuation rows
 * carry only text. A parameterised suite drives Wrap with single cases and checks each by the
 * lengths of its parts.
 */
#include "core/log/SysLogListModel.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A text of `length` characters "x" with blanks at the given 1-based positions.
QString WithBlanks(int length, std::initializer_list<int> blanks)
{
    // Positions are 1-based, so position p sets index p − 1.
    QString text(length, QLatin1Char('x'));
    for (int position : blanks)
        text[position - 1] = QLatin1Char(' ');
    return text;
}

// Comparing lengths keeps each case short and still shows where every cut fell.
QList<int> PartLengths(const QStringList& parts)
{
    QList<int> lengths;
    for (const QString& part : parts)
        lengths.append(int(part.size()));
    return lengths;
}

struct WrapCase {
    const char* name;
    QString text;
    int width;
    QList<int> lengths;
};

class SysLogWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(SysLogWrap, CutsWhereExpected)
{
    EXPECT_EQ(PartLengths(SysLogListModel::Wrap(GetParam().text, GetParam().width)), GetParam().lengths);
}

// At width 60, a blank at 1-based position 50 to 70 takes the cut: the part ends before it and the
// blank goes. A blank at 50 in 130 characters therefore gives 49, and the remaining 80 split into
// 60 and 20. Outside that range the cut falls hard at 60. In FirstBlankFromFiftyWins the blank at
// 65 sits 13 places into the rest, too early there, so the rest splits into 60 and 18.
INSTANTIATE_TEST_SUITE_P(
    Texts, SysLogWrap,
    ::testing::Values(
        WrapCase{"NoBlanks300", QString(300, QLatin1Char('x')), 60, {60, 60, 60, 60, 60}},
        WrapCase{"BlankAt50CutsThere", WithBlanks(130, {50}), 60, {49, 60, 20}},
        WrapCase{"BlankAt70CutsThere", WithBlanks(130, {70}), 60, {69, 60}},
        WrapCase{"BlankAt71IsTooFar", WithBlanks(130, {71}), 60, {60, 60, 10}},
        WrapCase{"BlankAt49IsTooEarly", WithBlanks(130, {49}), 60, {60, 60, 10}},
        WrapCase{"FirstBlankFromFiftyWins", WithBlanks(130, {52, 65}), 60, {51, 60, 18}},
        WrapCase{"FittingTextStaysWhole", WithBlanks(55, {52}), 60, {55}},
        WrapCase{"ExactWidthStaysWhole", QString(60, QLatin1Char('x')), 60, {60}},
        WrapCase{"Empty", QString(), 60, {}},
        WrapCase{"OnlyBlanks", QString(5, QLatin1Char(' ')), 60, {0}},
        WrapCase{"WidthBelowTwentyCountsAsTwenty", QString(45, QLatin1Char('x')), 5, {20, 20, 5}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST(SysLogWrap, PartsAreTrimmed)
{
    const QString text = "  lead " + QString(60, QLatin1Char('y')) + "   tail  ";
    // The cut falls at a blank after the y's, so the first part holds 65 characters, more than 60.
    // Each part loses the blanks at both of its ends.
    EXPECT_EQ(SysLogListModel::Wrap(text, 60), QStringList({"lead " + QString(60, QLatin1Char('y')), "tail"}));
}

TEST(SysLogListModel, WrapWidthFromTheWindowsMeasures)
{
    // (inner width - first two columns) / character width - 5, rounded half to even.
    EXPECT_EQ(SysLogListModel::WrapWidthFor(650, 10, false), 60);
    EXPECT_EQ(SysLogListModel::WrapWidthFor(655, 10, false), 60);  // 60.5
    EXPECT_EQ(SysLogListModel::WrapWidthFor(666, 10, false), 62);  // 61.6
    // The true flag changes the result: the same measures give 80 instead of 60.
    EXPECT_EQ(SysLogListModel::WrapWidthFor(650, 10, true), 80);
    // Results below 20, negative widths included, are raised to 20.
    EXPECT_EQ(SysLogListModel::WrapWidthFor(100, 10, false), 20);
    EXPECT_EQ(SysLogListModel::WrapWidthFor(-300, 10, false), 20);

    SysLogListModel list;
    // A new list starts at width 80.
    EXPECT_EQ(list.WrapWidth(), 80);
    list.SetWrapWidth(7);
    // SetWrapWidth applies the same floor of 20.
    EXPECT_EQ(list.WrapWidth(), 20);
    list.SetWrapWidth(120);
    EXPECT_EQ(list.WrapWidth(), 120);
}

TEST(SysLogListModel, ShowsColumnsAndIconRole)
{
    SysLogListModel list;
    list.SetWrapWidth(20);
    QSignalSpy scrolled(&list, &SysLogListModel::LastRowChanged);
    // At width 20, 25 characters with no blank split into 20 and 5. The one entry fills two rows,
    // yet LastRowChanged fires only once.
    list.AddEntry("24-03-01", 3, "12:00:00", QString(25, QLatin1Char('z')));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.data(list.index(0, SysLogListModel::DateColumn)).toString(), "24-03-01");
    EXPECT_EQ(list.data(list.index(0, SysLogListModel::DateColumn), SysLogListModel::IconRole).toInt(), 3);
    EXPECT_EQ(list.data(list.index(0, SysLogListModel::TimeColumn)).toString(), "12:00:00");
    EXPECT_EQ(list.data(list.index(1, SysLogListModel::TextColumn)).toString(), "zzzzz");
    // The continuation row's icon role is 0.
    EXPECT_EQ(list.data(list.index(1, SysLogListModel::DateColumn), SysLogListModel::IconRole).toInt(), 0);
    EXPECT_EQ(scrolled.count(), 1);
}

TEST(SysLogListModel, TrimDropsOldestRows)
{
    SysLogListModel list;
    for (int i = 0; i < 5; ++i)
        list.AddEntry("d", 2, "t", QString::number(i));
    list.TrimTo(5);
    EXPECT_EQ(list.rowCount(), 5);
    // TrimTo keeps the newest rows, so of texts 0 to 4 only 3 and 4 remain.
    list.TrimTo(2);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.Rows().at(0).text, "3");
    list.TrimTo(0);
    EXPECT_EQ(list.rowCount(), 0);
}

}  // namespace
