// Speed of the window framework, measured in one run on the offscreen platform:
// (a) making, showing (painted once) and closing a title form of 200 controls of the suite
//     (painted buttons, panels, labels, edits) against a plain dialog of 200 standard widgets
//     of the same kinds; prints forms per second of both and their ratio (goal at least 0.5);
// (b) 10,000 paints of a nice button whose face comes from the face cache against 10,000 paints
//     of a standard push button of the same size; prints paints per second of both and their
//     ratio (goal at least 1.0); also the ratio of a nice button whose plate is drawn.
#include "../common/BenchReport.h"
#include "framework/ui/FaceCache.h"
#include "framework/ui/NiceButton.h"
#include "framework/ui/TitleForm.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Fonts.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <cstdio>

using namespace qox;
using namespace qox::forms;

namespace {

constexpr int Forms = 20;
constexpr int Paints = 10000;
double bestTitleForms = 1e9, bestPlainForms = 1e9, bestNicePaints = 1e9, bestDrawnPaints = 1e9, bestPlainPaints = 1e9;

// 200 controls: 80 labels, 60 buttons, 40 panels and 20 edits in a grid of 10 columns.
template <typename Label, typename Button, typename Panel, typename Edit>
void Populate(QWidget* form, const std::function<Button*(QWidget*)>& makeButton,
              const std::function<Panel*(QWidget*)>& makePanel) {
    int n = 0;
    auto place = [&](QWidget* w) {
        w->setGeometry(8 + (n % 10) * 90, 40 + (n / 10) * 30, 84, 26);
        ++n;
    };
    for (int i = 0; i < 80; ++i) place(new Label(QStringLiteral("Eticheta %1").arg(i), form));
    for (int i = 0; i < 60; ++i) {
        Button* b = makeButton(form);
        b->setText(QStringLiteral("Buton %1").arg(i));
        place(b);
    }
    for (int i = 0; i < 40; ++i) place(makePanel(form));
    for (int i = 0; i < 20; ++i) place(new Edit(form));
}

void ShowAndClose(QWidget* form) {
    form->resize(920, 680);
    form->show();
    QCoreApplication::processEvents();
    form->close();
    delete form;
    QCoreApplication::processEvents();
}

void BM_TitleForm200(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < Forms; ++f) {
            auto* form = new TQormTitleForm;
            Populate<QLabel, TQormNiceButton, gui::TPanel, QLineEdit>(
                form, [](QWidget* p) { return new TQormNiceButton(p, TQormButtonKind::mkOK); },
                [](QWidget* p) { return new gui::TPanel(p); });
            ShowAndClose(form);
        }
        bench::KeepBestTime(state, bestTitleForms, bench::SecondsSince(start));
    }
    state.counters["forms_per_s"] = Forms / bestTitleForms;
}

void BM_PlainDialog200(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < Forms; ++f) {
            auto* form = new QDialog;
            Populate<QLabel, QPushButton, QFrame, QLineEdit>(
                form, [](QWidget* p) { return new QPushButton(p); },
                [](QWidget* p) {
                    auto* frame = new QFrame(p);
                    frame->setFrameShape(QFrame::Panel);
                    frame->setAutoFillBackground(true);
                    return frame;
                });
            ShowAndClose(form);
        }
        bench::KeepBestTime(state, bestPlainForms, bench::SecondsSince(start));
    }
    state.counters["forms_per_s"] = Forms / bestPlainForms;
}

template <typename Button>
double PaintMany(Button& button) {
    QImage target(button.size(), QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Paints; ++i) button.render(&target);
    return bench::SecondsSince(start);
}

void BM_NiceButtonPaints(benchmark::State& state) {
    QWidget form;
    TQormNiceButton button(&form, TQormButtonKind::mkOK);
    button.setText(QStringLiteral("&Salvare"));
    button.setGeometry(0, 0, 100, 30);
    QImage face(60, 26, QImage::Format_ARGB32);
    face.fill(QColor(70, 130, 200));
    button.SetGlyph_BtnFace(face);
    button.EnableCache(8);
    QImage first(button.size(), QImage::Format_ARGB32_Premultiplied);
    button.render(&first);  // the face is made once
    for (auto _ : state) bench::KeepBestTime(state, bestNicePaints, PaintMany(button));
    state.counters["paints_per_s"] = Paints / bestNicePaints;
    FaceCache().Clear();
}

// The same button without a face picture: its plate is drawn, then copied while nothing changes.
void BM_NiceButtonDrawnPaints(benchmark::State& state) {
    QWidget form;
    TQormNiceButton button(&form, TQormButtonKind::mkOK);
    button.setText(QStringLiteral("&Salvare"));
    button.setGeometry(0, 0, 100, 30);
    for (auto _ : state) bench::KeepBestTime(state, bestDrawnPaints, PaintMany(button));
    state.counters["paints_per_s"] = Paints / bestDrawnPaints;
}

void BM_PushButtonPaints(benchmark::State& state) {
    QWidget form;
    QPushButton button(QStringLiteral("&Salvare"), &form);
    button.setGeometry(0, 0, 100, 30);
    for (auto _ : state) bench::KeepBestTime(state, bestPlainPaints, PaintMany(button));
    state.counters["paints_per_s"] = Paints / bestPlainPaints;
}

BENCHMARK(BM_TitleForm200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDialog200)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NiceButtonPaints)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NiceButtonDrawnPaints)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushButtonPaints)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gui::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bestTitleForms < 1e9 && bestPlainForms < 1e9)
        std::printf("Title form of 200 controls: %.1f forms/s, plain dialog: %.1f forms/s, ratio = %.2f (goal >= 0.5)\n",
                    Forms / bestTitleForms, Forms / bestPlainForms, bestPlainForms / bestTitleForms);
    if (bestNicePaints < 1e9 && bestPlainPaints < 1e9)
        std::printf("Nice button from the face cache: %.0f paints/s, push button: %.0f paints/s, ratio = %.2f (goal >= 1.0)\n",
                    Paints / bestNicePaints, Paints / bestPlainPaints, bestPlainPaints / bestNicePaints);
    if (bestDrawnPaints < 1e9 && bestPlainPaints < 1e9)
        std::printf("Nice button drawn (no face picture): %.0f paints/s, ratio to the push button = %.2f\n",
                    Paints / bestDrawnPaints, bestPlainPaints / bestDrawnPaints);
    return 0;
}
