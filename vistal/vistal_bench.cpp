// Paints the space-filling model of a 50-atom molecule that fills most of the screen, with
// reflection off and on, and reports the time per picture and per painted pixel; and the time
// from a cursor key to the finished model of the turned molecule on the graphics screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "platform/graph/graph.h"
#include "vistal/scene.h"
#include "vistal/space_filling.h"
#include "vistal/turns.h"
#include "vistal/viewer.h"

namespace vistal {
namespace {

constexpr int Width = 640;
constexpr int Height = 350;
unsigned char pixels[Width * Height];
long long paintedPixels = 0;

void PutBenchPixel(int x, int y, int colour) {
  ++paintedPixels;
  if (static_cast<unsigned>(x) < Width && static_cast<unsigned>(y) < Height) {
    pixels[y * Width + x] = static_cast<unsigned char>(colour);
  }
}

// Fifty atoms on a helix wound round the y axis, as a file holds them: radii 67 and 77 are
// enlarged to 100 and 116.
molecule::Molecule LoadedHelix() {
  molecule::Molecule m;
  m.atomCount = 50;
  for (int k = 0; k < 50; ++k) {
    Real angle = k * 0.7L;
    molecule::Atom& atom = m.atoms[k];
    atom.element = molecule::MakeElement(k % 3 == 0 ? "O" : "C");
    atom.x = static_cast<std::int16_t>(Round(260.0L * std::cos(angle)));
    atom.z = static_cast<std::int16_t>(Round(160.0L * std::sin(angle)) + (k - 25) * 10);
    atom.y = static_cast<std::int16_t>(k * 17 - 400);
    atom.radius = static_cast<std::uint16_t>(k % 3 == 0 ? 67 : 77);
  }
  return m;
}

// The helix with its radii enlarged, sorted and centred as the viewer does.
molecule::Molecule Helix() {
  molecule::Molecule m = LoadedHelix();
  ScaleRadii(m);
  SortByDepth(m);
  CentreMolecule(m);
  return m;
}

// The lighting of both benchmarks: reflection as the argument says.
void LightUp(ViewSettings& settings, bool reflection) {
  settings.scale = 0.3L;
  settings.eyeDistance = 6000.0L;
  settings.eye = {0.0L, -6000.0L, 0.0L};
  settings.light = {-2000.0L, -3000.0L, 2000.0L};
  settings.reflection = reflection;
  settings.matteness = 0.3L;
  settings.matteOffset = 1.0L / 0.3L - 1.0L;
}

void PaintModel(benchmark::State& state) {
  molecule::Molecule m = Helix();
  ViewSettings settings;
  SetScreenGeometry(settings, Width - 1, Height - 1);
  LightUp(settings, state.range(0) != 0);
  PixelTarget target{Width, Height, &PutBenchPixel};
  paintedPixels = 0;
  for (auto _ : state) {
    for (int k = 1; k <= m.atomCount; ++k) {
      settings.currentAtom = static_cast<std::int16_t>(k);
      settings.atomColour = ElementColour(m.atoms[k - 1], settings);
      DrawSpaceFilling(m, settings, target);
    }
    benchmark::DoNotOptimize(pixels);
  }
  long long perPicture = paintedPixels / static_cast<long long>(state.iterations());
  state.counters["pixels/picture"] = static_cast<double>(perPicture);
  state.counters["time/pixel"] =
      benchmark::Counter(static_cast<double>(paintedPixels),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(settings.reflection ? "reflection on" : "reflection off");
}
BENCHMARK(PaintModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A key held down: every iteration is one Right key (the molecule turns by 15 degrees about
// the screen's vertical axis) up to the finished model on the cleared graphics screen, as the
// menu does it. The snapshot display keeps the screen in memory and writes nothing here.
void TurnAndPaint(benchmark::State& state) {
  setenv("BGI_SNAPSHOT", "vistal_bench", 1);
  int driver = graph::EGA;
  int mode = graph::EGAHi;
  graph::InitGraph(driver, mode, "");
  if (graph::GraphResult() != graph::GrOk) {
    state.SkipWithError("no graphics screen");
    return;
  }
  static Viewer viewer;
  SetScreenGeometry(viewer.settings, graph::GetMaxX(), graph::GetMaxY());
  LightUp(viewer.settings, state.range(0) != 0);
  viewer.moleculeFileName = "Helix";
  viewer.molecule = LoadedHelix();
  StartRotations(viewer, {});
  for (auto _ : state) {
    TurnByKey(viewer, scan::Right);
    DrawAgain(viewer, true);
  }
  benchmark::DoNotOptimize(graph::GetPixel(320, 174));
  graph::CloseGraph();
  state.SetLabel(viewer.settings.reflection ? "reflection on" : "reflection off");
}
BENCHMARK(TurnAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vistal

BENCHMARK_MAIN();
