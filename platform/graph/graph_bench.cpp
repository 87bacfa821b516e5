// What drawing costs: PutPixel over a whole screen, and the primitives.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/graph/backends/terminal/cell_picture.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_backend.h"

namespace {

// Opens the 640 x 350 screen headless once.
void OpenScreen() {
  static bool open = false;
  if (!open) {
    setenv("BGI_SNAPSHOT", "/tmp/graph-bench", 1);
    int driver = graph::EGA;
    int mode = graph::EGAHi;
    graph::InitGraph(driver, mode, "");
    open = true;
  }
}

void PutPixelWholeScreen(benchmark::State& state) {
  OpenScreen();
  int colour = 0;
  for (auto _ : state) {
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        graph::PutPixel(x, y, colour + x);
      }
    }
    ++colour;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 350);
}
BENCHMARK(PutPixelWholeScreen);

void LineAcrossTheScreen(benchmark::State& state) {
  OpenScreen();
  for (auto _ : state) {
    graph::Line(0, 0, 639, 349);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(LineAcrossTheScreen);

void HugeCircle(benchmark::State& state) {
  OpenScreen();
  for (auto _ : state) {
    graph::Circle(320, 175, 1 << 30);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(HugeCircle);

void TextLine(benchmark::State& state) {
  OpenScreen();
  for (auto _ : state) {
    graph::OutTextXY(0, 0, "<S>kizze  <K>alotten  <N>eu  <E>nde");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TextLine);

// The terminal picture's own work before the symbols are chosen: the screen reduced to the
// cells of an 80 x 24 and a 200 x 60 terminal (quarters of a cell), and a menu line placed.
void ReduceToTerminalCells(benchmark::State& state) {
  OpenScreen();
  graph::SetColor(14);
  graph::Circle(320, 175, 150);
  const int columns = static_cast<int>(state.range(0));
  const int rows = static_cast<int>(state.range(1));
  const std::vector<graph::TextRun> texts = {{0, 0, 15, "<S>kizze  <K>alotten  <N>eu  <E>nde"}};
  for (auto _ : state) {
    graph::ColourGrid grid = graph::ReduceToCells(graph::Frame(), columns, rows, 2, 2);
    std::string out;
    graph::AppendTexts(out, texts, graph::Frame(), columns, rows);
    benchmark::DoNotOptimize(grid.colours.data());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(ReduceToTerminalCells)->Args({61, 23})->Args({157, 59});

}  // namespace

BENCHMARK_MAIN();
