/*
 * Google Benchmark timings of Profile reads and writes on one generated settings file.
 * WriteSettingsFile fills a temporary folder with 20 sections of 15 quoted keys each, then each
 * benchmark repeats a single GetString lookup or WriteString call on that file.
 */
#include "platform/Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A main settings file of the usual size: 20 sections of 15 keys with comments.
QString WriteSettingsFile(const QTemporaryDir& dir)
{
    QByteArray text;
    for (int s = 0; s < 20; ++s) {
        text += "; part " + QByteArray::number(s) + "\r\n[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 15; ++k)
            text += "Key" + QByteArray::number(k) + " = \"value of key " + QByteArray::number(k) + "\"\r\n";
        text += "\r\n";
    }
    const QString path = dir.filePath("Quelvar.INI");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// Start-up reads a few hundred keys one call at a time.
void BM_GetString(benchmark::State& state, const QString& section, const QString& key)
{
    QTemporaryDir dir;
    const QString path = WriteSettingsFile(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(Profile::GetString(section, key, "", path));
}
// "section19" and "KEY14" name the last key of the last section, in a letter case other than the
// file's "Section19" and "Key14".
BENCHMARK_CAPTURE(BM_GetString, LastSection, QString("section19"), QString("KEY14"));
// An existing section without that key, so the lookup finds nothing.
BENCHMARK_CAPTURE(BM_GetString, MissingKey, QString("Section5"), QString("Missing"));

void BM_WriteString(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = WriteSettingsFile(dir);
    int n = 0;
    // ++n makes each write store a value that differs from the one already in the file.
    for (auto _ : state)
        Profile::WriteString("Section10", "Key7", QString::number(++n), path);
}
BENCHMARK(BM_WriteString);

}  // namespace
