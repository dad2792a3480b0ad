#include "core/events/EventFileReader.h"

#include "core/events/EventFiles.h"
#include "core/events/EventRecord.h"
#include "core/events/cAlarm.h"
#include "platform/WholeFile.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace EventFileReader {

namespace {

constexpr int MaxReaders = 8;

Read ReadOne(const QString& path)
{
    Read read;
    QByteArray bytes;
    if (!ReadSmallFile(path, bytes) && !EventFiles::ReadWholeQuietly(path, bytes, read.problem))
        return read;
    auto alarm = std::make_shared<cAlarm>();
    const EventRecord::Decoded decoded = EventRecord::Decode(bytes, *alarm);
    if (!decoded.ok)
        read.problem = decoded.error;
    else
        read.alarm = std::move(alarm);
    return read;
}

}  // namespace

std::vector<Read> ReadAll(const QStringList& paths)
{
    std::vector<Read> reads(size_t(paths.size()));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++)
            reads[size_t(i)] = ReadOne(paths[i]);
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
