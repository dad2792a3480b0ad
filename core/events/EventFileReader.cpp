#include "core/events/EventFileReader.h"

#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/EventTextPool.h"
#include "core/events/cAlarm.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace EventFileReader {

namespace {

constexpr int MaxReaders = 8;

// Whatever a reader frees stays in its own part of the memory, among the events it keeps. So
// it reuses one buffer for the files, and shares the texts of each event as soon as it is
// decoded: the copies it drops are taken again by its next file instead of leaving gaps.
struct Reader {
    EventTextPool& texts;
    std::mutex& sharing;
    QByteArray bytes;

    Read ReadOne(const QString& path)
    {
        Read read;
        if (!ReadSmallFile(path, bytes) && !EventFiles::ReadWholeQuietly(path, bytes, read.problem))
            return read;
        auto alarm = std::make_shared<cAlarm>();
        const EventRecord::Decoded decoded = EventRecord::Decode(bytes, *alarm);
        if (!decoded.ok) {
            read.problem = decoded.error;
            return read;
        }
        {
            const std::lock_guard lock(sharing);
            texts.Share(*alarm);
        }
        read.alarm = std::move(alarm);
        return read;
    }
};

}  // namespace

std::vector<Read> ReadAll(const QStringList& paths, EventTextPool& texts)
{
    std::vector<Read> reads(size_t(paths.size()));
    std::atomic<qsizetype> next{0};
    std::mutex sharing;
    const auto work = [&] {
        Reader reader{texts, sharing, {}};
        for (qsizetype i = next++; i < paths.size(); i = next++)
            reads[size_t(i)] = reader.ReadOne(paths[i]);
    };
    const int readers = std::clamp(int(std::thread::hardware_concurrency()), 1, MaxReaders);
    std::vector<std::thread> helpers;
    for (int helper = 1; helper < readers && helper < paths.size(); ++helper)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return reads;
}

}  // namespace EventFileReader
