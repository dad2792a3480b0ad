#include "core/events/EventStore.h"
#include "core/settings/StationReset.h"

#include "core/events/EventStatus.h"
#include "core/events/EventFileReader.h"
#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/EventTextPool.h"
#include "core/log/EventStoreLog.h"
#include "core/events/EventTimeOrder.h"
#include "core/calls/MainWindowCalls.h"
#include "core/settings/StationState.h"
#include "core/events/cAlarm.h"
#include "platform/ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <future>
#include <unordered_set>

namespace {

constexpr int LoadStartProgress = 85;
constexpr int SingleFileProgressSpan = 15;
constexpr int LastEventFileProgress = 99;
constexpr int FilesPerProgressStep = 101;
// Event files read at once by the readers; their events are then taken in listing order.
constexpr qsizetype FilesPerBatch = 4096;
constexpr double HighestEventFileNumber = 9999999.0;

// What the start-up progress bar shows, as far as the loaders set it.
int StartupProgress = 0;

void SetProgress(int value)
{
    if (State().MainWindowLoaded)
        return;
    StartupProgress = value;
    MainWindow().SetStartupProgress(value);
}

qint32 DrawEventFileNumber()
{
    return CLng(EventStore().Random.generateDouble() * HighestEventFileNumber);
}

QString DamagedLength(qint32 length)
{
    return QStringLiteral("length field %1").arg(length);
}

// Renames "Events.DAT" to "Events.OLD" after its events have been taken over.
bool RetireEventsDat(const QString& eventsDat)
{
    QFile::remove(EventFiles::InDataFolder(QStringLiteral("Events.OLD")));
    return QFile::rename(eventsDat, QFileInfo(eventsDat).absolutePath() + QStringLiteral("/Events.OLD"));
}

// Every converted event gets its own file before "Events.DAT" goes, and its number before
// the store is indexed, so that no index holds the converted events under one number. When
// one cannot be written, or the file cannot be renamed, the files of this conversion go again
// and "Events.DAT" stays, so the next start converts it whole; until then the converted events
// are kept there (positions: of each converted event, its record's).
void ConvertEventsDat(const QString& eventsDat, const std::vector<std::shared_ptr<cAlarm>>& alarms,
                      const std::unordered_map<const cAlarm*, qint64>& positions,
                      std::unordered_map<qint32, qint64>& unconverted)
{
    const QString folder = EventFiles::EventFolder();
    QDir().mkpath(folder);
    // The folder is listed once: a name tried in every spelling for each event cost more than
    // writing it.
    std::unordered_set<qint32> taken;
    for (const EventFiles::Listed& file : EventFiles::ListEventFiles(folder))
        taken.insert(file.number);
    std::vector<QString> written;
    bool allWritten = true;
    for (const std::shared_ptr<cAlarm>& alarm : alarms) {
        if (alarm->m_FilePointer != -1)
            continue;
        do
            alarm->m_FilePointer = DrawEventFileNumber();
        while (!taken.insert(alarm->m_FilePointer).second);
        const QString path = folder + EventFiles::EventFileName(alarm->m_FilePointer);
        if (alarm->WriteEventFile(path))
            written.push_back(path);
        else
            allWritten = false;
    }
    if (allWritten && RetireEventsDat(eventsDat))
        return;
    for (const QString& path : written)
        QFile::remove(path);
    for (const std::shared_ptr<cAlarm>& alarm : alarms) {
        if (const auto position = positions.find(alarm.get()); position != positions.end())
            unconverted[alarm->m_FilePointer] = position->second;
    }
    EventStoreLog::Write(EventStoreLog::NotConverted, eventsDat, 1);
}

// Every event file of the folder into ordered; archived ones are deleted. What the reading
// needs goes before the store is indexed, so that the index takes its room.
void ReadFolder(EventTimeOrder& ordered)
{
    const QString folder = EventFiles::EventFolder();
    EventTextPool texts;
    QStringList paths;
    std::vector<qint32> numbers;
    for (const EventFiles::Listed& file : EventFiles::ListEventFiles(folder)) {
        paths.append(folder + file.name);
        numbers.push_back(file.number);
    }
    int filesRead = 0;
    // The next batch is read while this one is put in order.
    const auto readBatch = [&paths, &texts](qsizetype from) {
        return std::async(std::launch::async, EventFileReader::ReadAll, paths.mid(from, FilesPerBatch),
                          std::ref(texts));
    };
    std::future<std::vector<EventFileReader::Read>> next = readBatch(0);
    for (qsizetype from = 0; from < paths.size(); from += FilesPerBatch) {
        std::vector<EventFileReader::Read> reads = next.get();
        if (from + FilesPerBatch < paths.size())
            next = readBatch(from + FilesPerBatch);
        for (size_t i = 0; i < reads.size(); ++i) {
            const QString& path = paths[from + qsizetype(i)];
            if (std::shared_ptr<cAlarm> alarm = std::move(reads[i].alarm)) {
                alarm->m_FilePointer = numbers[size_t(from) + i];
                if (alarm->m_Status == EventStatus::Deleted) {
                    if (!QFile::remove(path))
                        EventStoreLog::Write(EventStoreLog::DeleteFailed, path, 3);
                } else {
                    ordered.Insert(std::move(alarm));
                }
            } else {
                EventStoreLog::Write(EventStoreLog::ReadFailed, EventStoreLog::Problem(path, reads[i].problem), 1);
            }
            if (++filesRead % FilesPerProgressStep == 0 && StartupProgress < LastEventFileProgress)
                SetProgress(StartupProgress + 1);
        }
    }
}

}  // namespace

EventStoreState& EventStore()
{
    static EventStoreState state;
    return state;
}

qint64 EventStoreState::UnconvertedPosition(qint32 number) const
{
    const auto found = m_unconverted.find(number);
    return found == m_unconverted.end() ? 0 : found->second;
}

void ResetEventStore()
{
    EventStore().m_alarms.clear();
    EventStore().m_unconverted.clear();
    EventStore().Random = QRandomGenerator();
}

void SeedEventFileNumbers(quint32 seed)
{
    EventStore().Random.seed(seed);
}

void ShowEventLoadStarted()
{
    SetProgress(LoadStartProgress);
}

std::vector<std::shared_ptr<cAlarm>> ReadEventsDat(const QString& path)
{
    std::vector<std::shared_ptr<cAlarm>> alarms;
    QByteArray bytes;
    EventTextPool texts;
    if (!EventFiles::ReadWhole(path, bytes))
        return alarms;
    const qsizetype length = bytes.size();
    qsizetype position = 0;
    qint32 shownProgress = 0;
    while (position + 1 < length) {
        const QByteArrayView rest = QByteArrayView(bytes).sliced(position);
        const qint32 claimed = EventRecord::LengthAt(rest);
        auto alarm = std::make_shared<cAlarm>();
        const EventRecord::Decoded decoded = claimed > 0 && claimed <= rest.size()
                                                 ? EventRecord::Decode(rest, *alarm)
                                                 : EventRecord::Decoded{.error = DamagedLength(claimed)};
        if (!decoded.ok) {
            EventStoreLog::Write(EventStoreLog::ReadFailed,
                                 EventStoreLog::Problem(path, QString::number(position + 1) + u' ' + decoded.error), 1);
            // A record refused for a value alone still shows where the next one begins.
            if (decoded.size <= 0)
                break;
        }
        alarm->m_FilePointer = qint32(position + 1);
        position += decoded.size;
        if (decoded.ok && alarm->m_Status != EventStatus::Deleted) {
            texts.Share(*alarm);
            alarms.push_back(std::move(alarm));
        }
        if (!State().MainWindowLoaded) {
            const qint32 progress = CLng(double(position + 1) * SingleFileProgressSpan / double(length));
            if (progress != shownProgress) {
                shownProgress = progress;
                SetProgress(LoadStartProgress + progress);
            }
        }
    }
    return alarms;
}

std::vector<std::shared_ptr<cAlarm>> ReadEventFiles()
{
    // Converted events are put in time order too, so the whole store is in time order.
    EventTimeOrder ordered;
    std::unordered_map<qint32, qint64>& unconverted = EventStore().m_unconverted;
    unconverted.clear();
    const QString eventsDat = EventFiles::EventsDat();
    const bool converting = QFileInfo::exists(eventsDat);
    std::unordered_map<const cAlarm*, qint64> positions;
    if (converting) {
        for (std::shared_ptr<cAlarm>& alarm : ReadEventsDat(eventsDat)) {
            positions.emplace(alarm.get(), alarm->m_FilePointer);
            alarm->m_FilePointer = -1;
            ordered.Insert(std::move(alarm));
        }
    }
    ReadFolder(ordered);
    std::vector<std::shared_ptr<cAlarm>> alarms = ordered.Take();
    if (converting)
        ConvertEventsDat(eventsDat, alarms, positions, unconverted);
    return alarms;
}

qint32 NewEventFileNumber()
{
    for (;;) {
        const qint32 number = DrawEventFileNumber();
        if (!QFileInfo::exists(EventFiles::EventFile(number)))
            return number;
    }
}

namespace {
const StateResetRegistration resetEventStoreRegistration(&ResetEventStore);
const StateResetRegistration resetProgressRegistration([] { StartupProgress = 0; });
}  // namespace
