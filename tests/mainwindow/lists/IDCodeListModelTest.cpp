/*
 * Tests the ID code list model over a shared translation, which it shows row by row and keys as
 * "K" plus the 1-based position in its ID code collection. SetUp sets the clock to 5 March 2024,
 * 12:00 and fills the collection with 1003, 1001, 1002 and a second 1001 from originator 0701, so
 * rows 1 and 3 show the same text. The row icon follows the clock at each data request. Updates,
 * sorting and a dropped collection are checked through keys, persistent indexes and the
 * dataChanged signal.
 */
#include "mainwindow/lists/IDCodeListModel.h"

#include "TestSupport.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/lists/IDCodeRowCells.h"
#include "platform/Clock.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

DateValue At(int day, int hour)
{
    return DateValue::FromDateTime(QDateTime(QDate(2024, 3, day), QTime(hour, 0, 0)));
}

class IDCodeListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetNow(5, 12);
        translation = std::make_shared<cTranslate>();
        translation->m_FileName = "Objects";
        for (const char* code : {"1003", "1001", "1002"})
            Add(code, "");
        // The same ID code from another originator is an object of its own.
        Add("1001", "0701");
        model.SetTranslation(translation);
    }
    void TearDown() override { Clock::SetSource({}); }

    static void SetNow(int day, int hour)
    {
        Clock::SetSource([day, hour] { return QDateTime(QDate(2024, 3, day), QTime(hour, 0, 0)); });
    }
    void Add(const QString& code, const QString& originator)
    {
        auto idCode = std::make_shared<cIDCode>();
        idCode->m_IdCode = code;
        idCode->m_Originator = originator;
        idCode->m_ObjectName = "Object " + code;
        translation->m_IdCodes.Append(idCode);
    }
    // Positions are 1-based like the keys: Code(2) is the first 1001, shown in row 1 and keyed K2.
    cIDCode& Code(int position) const { return *translation->m_IdCodes.At(position - 1); }
    QString Key(int row) const { return model.index(row, 0).data(IDCodeListModel::KeyRole).toString(); }
    int Icon(int row) const { return model.index(row, 0).data(IDCodeListModel::IconRole).toInt(); }

    std::shared_ptr<cTranslate> translation;
    IDCodeListModel model;
};

TEST_F(IDCodeListModelTest, RowsInCollectionOrderKeyedByPosition)
{
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.columnCount(), 13);
    EXPECT_EQ(Key(0), "K1");
    EXPECT_EQ(Key(3), "K4");
    EXPECT_EQ(model.index(1, 0).data().toString(), "1001");
    EXPECT_EQ(model.index(3, 2).data().toString(), "0701");
    EXPECT_EQ(model.RowOfKey("K4"), 3);
    // K0 and K5 fall outside the four positions; the other keys carry no number after the K.
    for (const char* bad : {"K0", "K5", "K", "Kx", ""})
        EXPECT_EQ(model.RowOfKey(bad), -1) << bad;
    EXPECT_TRUE(model.index(0, 10).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter);
}

TEST_F(IDCodeListModelTest, OverdueAliveTestAndServicePeriodUnderAFakeClock)
{
    // Service mode 2 with a period on 6 March from 08:00 to 18:00. The clock moves from before the
    // period, into it, then past it, and the icon follows with no update call.
    Code(2).m_ServiceMode = 2;
    Code(2).m_ServicePeriodBegin = At(6, 8);
    Code(2).m_ServicePeriodEnd = At(6, 18);
    EXPECT_EQ(Icon(1), IDCodeRowCells::PeriodAhead);
    SetNow(6, 9);
    EXPECT_EQ(Icon(1), IDCodeRowCells::NotInUse);
    SetNow(6, 19);
    EXPECT_EQ(Icon(1), IDCodeRowCells::NoIcon);
    EXPECT_FALSE(model.index(1, 0).data(Qt::DecorationRole).isValid());

    Code(2).m_AliveTestInterval = 60;
    Code(2).m_NextAliveTestExpirationTime = At(6, 18);
    // The exceeded flag puts the overdue icon above the service state. Column 5 shows the
    // expiration time, and column 3 shows the 60-minute interval as days/hours:minutes.
    Code(2).m_AliveTestIntervalHasExceeded = true;
    EXPECT_EQ(Icon(1), IDCodeRowCells::AliveTestOverdue);
    EXPECT_EQ(model.index(1, 5).data().toString(), "2024-03-06 18:00:00");
    EXPECT_EQ(model.index(1, 3).data().toString(), "0/01:00");
    // The other rows show their own state only.
    EXPECT_EQ(Icon(0), IDCodeRowCells::NoIcon);
    EXPECT_EQ(Icon(3), IDCodeRowCells::NoIcon);
}

TEST_F(IDCodeListModelTest, UpdateFindsTheRowOfThatVeryIDCode)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The second 1001 (with originator) is row 3, not the first row whose text is 1001.
    EXPECT_TRUE(model.UpdateIDCode(*translation, Code(4)));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 3);

    // The model accepts only the translation it shows, and it matches the ID code by object, not
    // by text. A copy of 1001 made outside the collection is refused and sends no signal.
    cTranslate other;
    EXPECT_FALSE(model.UpdateIDCode(other, Code(4)));
    cIDCode stranger;
    stranger.m_IdCode = "1001";
    EXPECT_FALSE(model.UpdateIDCode(*translation, stranger));
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(IDCodeListModelTest, ColumnClicksSortUpDownThenLeaveTheOrder)
{
    QPersistentModelIndex chosen = model.index(1, 0);  // K2, 1001
    using Order = IDCodeListModel::SortOrder;
    // Ascending by ID code text gives 1001 (K2), 1001 (K4), 1002 (K3), 1003 (K1). The persistent
    // index still points to K2, and RowOfKey follows the sorted rows.
    EXPECT_EQ(model.SortByColumn(0), Order::Ascending);
    QStringList keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys << Key(row);
    EXPECT_EQ(keys, QStringList({"K2", "K4", "K3", "K1"}));
    EXPECT_EQ(chosen.data(IDCodeListModel::KeyRole).toString(), "K2");
    EXPECT_EQ(model.RowOfKey("K1"), 3);

    EXPECT_EQ(model.SortByColumn(0), Order::Descending);
    EXPECT_EQ(Key(0), "K1");
    // The third click leaves the descending rows in place instead of restoring the collection
    // order.
    EXPECT_EQ(model.SortByColumn(0), Order::None);
    EXPECT_EQ(Key(0), "K1");
    EXPECT_EQ(model.SortByColumn(1), Order::Ascending);
    // An update after sorting still reaches the sorted row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.UpdateIDCode(*translation, Code(1));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(Key(changed[0][0].toModelIndex().row()), "K1");
}

TEST_F(IDCodeListModelTest, ARowWhoseIDCodeWasDroppedShowsNothing)
{
    // With the collection cleared and the test's reference dropped, the four rows remain, but none
    // of them yields text or an ID code.
    translation->m_IdCodes.Clear();
    translation.reset();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_FALSE(model.index(0, 0).data().isValid());
    EXPECT_EQ(model.IDCodeAt(1), nullptr);
}

}  // namespace
