/*
 * Tests the static cell helpers of an ID code row: the interval text, the text of each of the 13
 * columns, and the row icon. The icon is chosen from the service mode, its period and the overdue
 * alive-test flag at a given time.
 */
#include "mainwindow/lists/IDCodeRowCells.h"

#include "TestSupport.h"
#include "intake/translations/cIDCode.h"

#include <gtest/gtest.h>

namespace {

DateValue At(int day, int hour)
{
    return DateValue::FromDateTime(QDateTime(QDate(2024, 3, day), QTime(hour, 0, 0)));
}

TEST(IDCodeRowCellsTest, IntervalAsDaysHoursAndMinutes)
{
    // 1500 minutes is one 1440-minute day plus 60, hence 1/01:00. 20159 is 13 days plus 1439
    // minutes. Zero and negative intervals show nothing.
    const std::pair<qint32, const char*> rows[] = {
        {1500, "1/01:00"}, {59, "0/00:59"}, {1440, "1/00:00"}, {20159, "13/23:59"}, {0, ""}, {-5, ""}};
    for (const auto& [minutes, text] : rows)
        EXPECT_EQ(IDCodeRowCells::IntervalText(minutes), QString(text)) << minutes;
}

TEST(IDCodeRowCellsTest, CellsOfEveryColumn)
{
    cIDCode idCode;
    idCode.m_IdCode = "1001";
    idCode.m_ObjectName = "Bank";
    idCode.m_Originator = "0701";
    idCode.m_AliveTestInterval = 90;
    idCode.m_LastIncomingEvent = At(5, 11);
    idCode.m_MapName = "Floor";
    idCode.m_KDM600ExportAlarmCode = "E1";
    idCode.m_KDM600ExportProtocol = "4A";
    idCode.m_Customer = "Cust";
    idCode.m_MatchCLIDForAliveTest = true;
    idCode.m_ResetIdCode = "1002";
    // Column 3 shows the 90-minute interval, column 5 stays empty because no alive-test expiration
    // is set, and column 11 marks the CLID match with X.
    const QStringList expected = {"1001", "Bank", "0701", "0/01:30", "2024-03-05 11:00:00", "", "Floor",
                                  "E1",   "4A",   "Cust", "",        "X",                   "1002"};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(IDCodeRowCells::Text(idCode, column), expected[column]) << column;
}

TEST(IDCodeRowCellsTest, IconByServiceStateAndOverdueAliveTest)
{
    const DateValue now = At(5, 12);
    struct Row {
        const char* name;
        qint16 mode;
        DateValue begin;
        DateValue end;
        int icon;
    };
    // An end equal to now already counts as over, while a begin equal to now still counts as
    // ahead.
    const Row rows[] = {
        {"in use", 0, {}, {}, 0},
        {"logging until later", 1, {}, At(5, 13), 7},
        {"logging ended", 1, {}, At(5, 11), 0},
        {"logging ends now", 1, {}, now, 0},
        {"period tomorrow", 2, At(6, 8), At(6, 18), 6},
        {"period begins now", 2, now, At(6, 18), 6},
        {"during period", 2, At(5, 8), At(5, 18), 7},
        {"period over", 2, At(4, 8), At(4, 18), 0},
        {"logging without end", 3, {}, {}, 7},
    };
    for (const Row& row : rows) {
        cIDCode idCode;
        idCode.m_ServiceMode = row.mode;
        idCode.m_ServicePeriodBegin = row.begin;
        idCode.m_ServicePeriodEnd = row.end;
        EXPECT_EQ(IDCodeRowCells::RowIcon(idCode, now), row.icon) << row.name;
        // The overdue flag wins over every service state in the table.
        idCode.m_AliveTestIntervalHasExceeded = true;
        EXPECT_EQ(IDCodeRowCells::RowIcon(idCode, now), IDCodeRowCells::AliveTestOverdue) << row.name;
    }
}

}  // namespace
