// Loading a translation's ID-code file, and reloading it after one line changed.

#include "core/settings/StationState.h"
#include "intake/translations/TranslationLoader.h"
#include "intake/translations/TranslationState.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every field filled; one code in ten with an originator.
QByteArray IDCodeFile(int count, const QByteArray& changedName = "Object")
{
    // Each line holds ten fields; for i = 10 the code is "100010/07012345", the name "Object 10"
    // and the map "Map10". Only the line i = count / 2 takes changedName, so two files differ in
    // one line.
    QByteArray text = "; generated\r\nFORMAT=1,6,7,1,8,3\r\n";
    text.reserve(count * 64);
    for (int i = 0; i < count; ++i) {
        const QByteArray code = QByteArray::number(100000 + i) + (i % 10 == 0 ? "/07012345" : "");
        const QByteArray name = i == count / 2 ? changedName : QByteArray("Object");
        text += code + ";" + name + " " + QByteArray::number(i) + ";60;Map" + QByteArray::number(i % 50) +
                ";E1;4A;Customer;1;0;\r\n";
    }
    return text;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open or a short write ends the program with qFatal instead of measuring a partial
    // file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The temporary folder holds Settings and Data and becomes both the data and the shared folder of
// the shared state; the folder and its files are removed when Folder is destroyed.
struct Folder {
    QTemporaryDir dir;
    Folder(int count)
    {
        QDir(dir.path()).mkpath("Settings");
        QDir(dir.path()).mkpath("Data");
        State().DataFolder = dir.path() + "/";
        State().SharedFolder = dir.path() + "/";
        WriteFile(dir.path() + "/Settings/Big.IDCode", IDCodeFile(count));
        WriteFile(dir.path() + "/Settings/Big.TypeCode", "BA;3;Burglary;BR\r\nFA;1;Fire;\r\n");
    }
};

// Flags every loaded translation and each of its ID codes as to be deleted before the reload that
// follows.
void MarkForReload()
{
    for (const auto& translation : TranslationData().Translations) {
        translation->m_IsToBeDeleted = true;
        for (const auto& idCode : translation->m_IdCodes)
            idCode->m_IsToBeDeleted = true;
    }
}

void BM_FirstLoad(benchmark::State& state)
{
    Folder folder(int(state.range(0)));
    for (auto _ : state) {
        // The reset is kept out of the timing, so each timed call is a first load into empty
        // state.
        state.PauseTiming();
        ResetTranslationData();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadTranslation("Big", true));
    }
    // Items are ID codes, so the rate reads as codes loaded per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ResetTranslationData();
}

void BM_ReloadOneLineChanged(benchmark::State& state)
{
    const int count = int(state.range(0));
    Folder folder(count);
    const QString path = folder.dir.path() + "/Settings/Big.IDCode";
    const QByteArray variants[] = {IDCodeFile(count, "Renamed"), IDCodeFile(count)};
    ResetTranslationData();
    // One untimed first load, so every timed call is a reload.
    LoadTranslation("Big", true);
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Turn 0 writes the renamed file and turn 1 the plain one, so every reload finds the
        // middle line changed since the last load.
        WriteFile(path, variants[turn++ % 2]);
        MarkForReload();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LoadTranslation("Big", false));
    }
    state.SetItemsProcessed(state.iterations() * count);
    ResetTranslationData();
}

}  // namespace

BENCHMARK(BM_FirstLoad)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
// Both benchmarks run with 100 and with 100,000 codes.
BENCHMARK(BM_ReloadOneLineChanged)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);
