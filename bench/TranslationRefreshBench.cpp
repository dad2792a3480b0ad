// A refresh of the translations, the tree and the shown ID-code list with 100,000 ID codes.

#include "BenchDataFolder.h"
#include "tests/ReceptionReset.h"
#include "intake/translations/TranslationState.h"
#include "intake/translations/cTranslate.h"
#include "mainwindow/lists/IDCodeListModel.h"
#include "mainwindow/tree/TranslationTreeModel.h"
#include "ports/PortComposition.h"
#include "ports/TranslationRefresh.h"

#include <benchmark/benchmark.h>

namespace {

// The same format, without originators; codes count up from 100000.
QByteArray IDCodeFile(int count)
{
    QByteArray text = "FORMAT=1,6,7,1,8,3\r\n";
    text.reserve(count * 48);
    for (int i = 0; i < count; ++i)
        text += QByteArray::number(100000 + i) + ";Object " + QByteArray::number(i) + ";60;Map;E1;4A;Customer;1;0;\r\n";
    return text;
}

void BM_RefreshTranslationTree(benchmark::State& state)
{
    const int count = int(state.range(0));
    BenchDataFolder folder;
    // PortDescription and the Text translation make the node path "PortBig (Big)\Text\Big" that
    // the loop looks up.
    folder.Write("Settings/PortBig.ini",
                 "[General]\r\nPortType=TCPC\r\nMessageFormat=2\r\nPortDescription=Big\r\n[Translate]\r\nText=Big\r\n");
    folder.Write("Settings/Big.IDCode", IDCodeFile(count));
    folder.Write("Settings/Big.TypeCode", "BA;3;Burglary;BR\r\n");
    // Reception is cleared, the ports are built from the folder, then the first reconcile with
    // true loads the translation.
    ResetReception();
    CreatePorts();
    ReconcilePortTranslations(true);
    // A missing or incomplete translation skips the run, so no timing of a short list is reported.
    if (!FindTranslation("Big") || FindTranslation("Big")->m_IdCodes.Count() != count) {
        state.SkipWithError("the translation did not load");
        return;
    }
    TranslationTreeModel tree;
    IDCodeListModel list;
    for (auto _ : state) {
        // Each iteration reconciles, rebuilds the tree, shows the node's translation in the list
        // and updates one row.
        ReconcilePortTranslations(false);
        tree.Rebuild();
        const QModelIndex shown = tree.FindPath("PortBig (Big)\\Text\\Big");
        list.SetTranslation(FindTranslation(shown.data().toString()));
        // One row updated by its key, as an arriving event does.
        const std::shared_ptr<cTranslate> big = FindTranslation("Big");
        list.UpdateIDCode(*big, *big->m_IdCodes.At(count / 2));
        benchmark::DoNotOptimize(list.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Cleared again, so the next benchmark starts without these ports.
    ResetReception();
}
BENCHMARK(BM_RefreshTranslationTree)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the alarm entry costs the shown list for one event of one ID code.
void BM_UpdateIDCodeItem(benchmark::State& state)
{
    const int count = int(state.range(0));
    // Built in memory without files; only the ID code of each entry is set.
    auto translation = std::make_shared<cTranslate>();
    for (int i = 0; i < count; ++i) {
        auto idCode = std::make_shared<cIDCode>();
        idCode->m_IdCode = QString::number(100000 + i);
        translation->m_IdCodes.Append(idCode);
    }
    IDCodeListModel list;
    list.SetTranslation(translation);
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.UpdateIDCode(*translation, *translation->m_IdCodes.At(position)));
        // 7919 is prime and shares no factor with 100,000, so the positions 0, 7919, 15838, … jump
        // across the list and reach every row before any repeats.
        position = (position + 7919) % count;
    }
}
BENCHMARK(BM_UpdateIDCodeItem)->Arg(100000);

}  // namespace
