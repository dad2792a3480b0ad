// The real program with "StoreEventsAsSingleFiles" set: the stored event files are loaded at
// start (the next alarm number follows the highest stored one) and a new event gets a file
// of its own, while the single event file stays untouched.
#include "StationFixture.h"

#include "core/events/EventRecord.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QStringList EventFileNames(const QString& folder)
{
    return QDir(folder).entryList({"A???????.eve"}, QDir::Files, QDir::Name);
}

TEST(EventFileModeProcess, StoredEventFilesLoadAndNewEventGetsItsOwnFile)
{
    StationFixture station;
    station.Write("Settings/Quelvar.INI",
                  "[General]\r\nLanguage=044\r\nStoreEventsAsSingleFiles=1\r\n[Corvane]\r\nPort=-1\r\n");
    cAlarm stored;
    stored.m_AlarmId = 500;
    stored.m_AlarmCode = QStringLiteral("10010312");
    stored.m_Status = 5;
    station.Write("Data/Events/A0000042.eve", EventRecord::Encode(stored, 0).bytes);

    StationProcess quelvar;
    quelvar.Start(StationFixture::Program(), {station.PathArgument()});
    ASSERT_TRUE(quelvar.process.waitForStarted(10000));
    QTcpSocket caller;
    ASSERT_TRUE(station.Connect(caller)) << quelvar.process.readAllStandardError().toStdString();
    caller.write(Kdm600Burglary);
    ASSERT_EQ(StationFixture::Answer(caller, 1), QByteArray("\x06"));

    const QString events = station.Path() + "Data/Events/";
    ASSERT_TRUE(Wait::Until([&] { return EventFileNames(events).size() == 2; }, 10000))
        << EventFileNames(events).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(station.Path() + "Data/Events.DAT"));
    QStringList names = EventFileNames(events);
    names.removeAll("A0000042.eve");
    QFile file(events + names.value(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    cAlarm made;
    ASSERT_GT(made.ReadFromDisk(file, 1), 0);
    EXPECT_EQ(made.m_AlarmCode, "10010312");
    EXPECT_EQ(made.m_AlarmId, 501);
}

}  // namespace
