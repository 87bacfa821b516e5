// What drawing costs: PutPixel over a whole screen, and the primitives.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/graph/graph.h"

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

}  // namespace

BENCHMARK_MAIN();
