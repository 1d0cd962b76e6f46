// The window's speed: one Calculate of the 10001-point Gaussian radiance temperature until the
// views have repainted, building and showing the main window, and the resident memory after
// that calculation. Runs offscreen unless a platform is chosen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <fstream>
#include <memory>
#include <string>

#include "ui/logic/FMain.h"
#include "ui/qt/Application.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtHost.h"

namespace {

using namespace lumivar;

struct Window {
  QtHost host;
  TFMain form{&host, "/tmp"};
  MainWindow window{form, host};
  Window() {
    form.FormCreate();
    window.showCentred();
    QCoreApplication::processEvents();
  }
};

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_StartupToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto w = std::make_unique<Window>();
    benchmark::DoNotOptimize(w->window.isVisible());
    state.PauseTiming();
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToShownWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalculateRadianceTemperature10001(benchmark::State& state) {
  Window w;
  w.form.rgCalc.Click(1);
  w.form.rgDet.Click(2);
  w.form.seNSpectralPoints.SetValue(10001);
  QPushButton* calculate = w.window.calculateButton();
  for (auto _ : state) {
    calculate->click();
    // The charts replot on a queued event; the tables and summaries repaint on update events.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = w.form.sgRT.RowCount();
  state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_CalculateRadianceTemperature10001)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
