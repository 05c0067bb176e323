// Speed of the window framework's two hot paths, each against a reference measured in the same
// run:
//  - the list dialog over 100,000 items: opening it, then typing five characters of an item's
//    text, each keystroke searching and repainting; the reference is a QListView over a
//    QSortFilterProxyModel of the same texts, whose filter string follows the same keystrokes.
//    Goal: at least 1.0 of the reference's speed per keystroke.
//  - 1,000,000 reads of catalogue texts by entry name against the same lookups in a plain
//    QHash<QString, QString>. Goal: at least 0.5 of its speed.
#include <QApplication>
#include <QHash>
#include <QListView>
#include <QRandomGenerator>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "../common/BenchReport.h"
#include "framework/ui/ListDlg.h"
#include "framework/ui/Texte.h"

using namespace qox::forms;

namespace {

constexpr int Items = 100000;
constexpr int Lookups = 1000000;
const QString Typed = QStringLiteral("Pastr");

double bestDlgOpen = 1e9, bestDlgKeys = 1e9, bestViewOpen = 1e9, bestViewKeys = 1e9;
double bestTexts = 1e9, bestHash = 1e9;

const QStringList& ItemTexts() {
    static const QStringList texts = [] {
        static const char* words[] = {"Pastrav", "Faina", "Zahar", "Ulei", "Orez", "Paste", "Lapte", "Unt",
                                      "Cafea", "Ceai", "Sare", "Otet", "Miere", "Malai", "Pastile", "Pateu"};
        QRandomGenerator random(20);
        QStringList list;
        list.reserve(Items);
        for (int i = 0; i < Items; ++i)
            list << QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(words[random.bounded(16)]))
                        .arg(random.bounded(1000))
                        .arg(i, 6, 10, QLatin1Char('0'));
        return list;
    }();
    return texts;
}

void Settle() {
    QApplication::processEvents();
}

void BM_ListDialog(benchmark::State& state) {
    for (auto _ : state) {
        TQormListDlg dlg;
        for (const QString& text : ItemTexts()) dlg.Add(text, QVariant());
        auto start = std::chrono::steady_clock::now();
        TQormListDialogFrm* form = dlg.Open(nullptr);
        Settle();
        qox::bench::KeepBestTime(state, bestDlgOpen, qox::bench::SecondsSince(start));
        start = std::chrono::steady_clock::now();
        for (QChar c : Typed) {
            QTest::keyClick(form->Grid, c.toLatin1());
            Settle();
        }
        bestDlgKeys = std::min(bestDlgKeys, qox::bench::SecondsSince(start) / Typed.size());
        if (!form->ExactMatch) state.SkipWithError("the typed text was not found");
        dlg.Close();
    }
}

void BM_FilteredListView(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        QStringListModel source(ItemTexts());
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        proxy.sort(0);
        QListView view;
        view.setModel(&proxy);
        view.resize(300, 200);
        view.show();
        Settle();
        qox::bench::KeepBestTime(state, bestViewOpen, qox::bench::SecondsSince(start));
        start = std::chrono::steady_clock::now();
        QString filter;
        for (QChar c : Typed) {
            filter += c;
            proxy.setFilterFixedString(filter);
            Settle();
        }
        bestViewKeys = std::min(bestViewKeys, qox::bench::SecondsSince(start) / Typed.size());
        if (proxy.rowCount() == 0) state.SkipWithError("nothing matched");
    }
}

QStringList Names() {
    QStringList names;
    for (int i = 0; i < Ml().Count(); ++i) names << Ml().Entry(i).Name();
    return names;
}

void BM_CatalogueTexts(benchmark::State& state) {
    const QStringList names = Names();
    const int n = int(names.size());
    for (auto _ : state) {
        qsizetype sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Lookups; ++i) sum += Ml().Text(names[i % n]).size();
        qox::bench::KeepBestTime(state, bestTexts, qox::bench::SecondsSince(start));
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PlainHash(benchmark::State& state) {
    const QStringList names = Names();
    QHash<QString, QString> map;
    for (const QString& name : names) map.insert(name, Ml().Text(name));
    const int n = int(names.size());
    for (auto _ : state) {
        qsizetype sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Lookups; ++i) sum += map.value(names[i % n]).size();
        qox::bench::KeepBestTime(state, bestHash, qox::bench::SecondsSince(start));
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_ListDialog)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredListView)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueTexts)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainHash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("list dialog, 100,000 items: open %.1f ms (filtered list view %.1f ms); %.2f ms per keystroke "
                "(filtered list view %.2f ms): %.2f of its speed (goal 1.0)\n",
                bestDlgOpen * 1e3, bestViewOpen * 1e3, bestDlgKeys * 1e3, bestViewKeys * 1e3, bestViewKeys / bestDlgKeys);
    std::printf("catalogue texts: %.0f lookups/s against a plain hash map's %.0f: %.2f of its speed (goal 0.5)\n",
                Lookups / bestTexts, Lookups / bestHash, bestHash / bestTexts);
    return 0;
}
