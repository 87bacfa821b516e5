// A molecule file of any bytes through the viewer's whole cycle: the dialogue (answers from
// the fuzzer's bytes, typed through a pipe), the turns, magnification, light and reflection,
// the sorting and centring, then the sketch and the space-filling model painted on the
// graphics screen (headless). Bytes: reflection on or off (1); magnification, light x, y, z
// and matteness (3 each: a 16-bit mantissa and a power of ten); the length of the rotation
// answer (1) and the answer; the rest is the molecule file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/console/console.h"
#include "platform/console/fuzz_devices.h"
#include "platform/graph/graph.h"
#include "vistal/dialogue.h"
#include "vistal/scene.h"
#include "vistal/viewer.h"

namespace {

// Where the molecule file is written for the dialogue to load.
std::string moleculePath;

// A real answer: mantissa times a power of ten (at most 10^±60).
std::string RealAnswer(const std::uint8_t* bytes, bool positive) {
  int mantissa = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
  const int power = static_cast<std::int8_t>(bytes[2]) % 61;
  if (positive) {
    mantissa = mantissa == 0 ? 1 : std::abs(mantissa);
  }
  return std::to_string(mantissa) + "e" + std::to_string(power) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/vistal_fuzz_XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    std::abort();
  }
  moleculePath = std::string(folder) + "/M.ZEV";
  setenv("BGI_SNAPSHOT", (std::string(folder) + "/snap").c_str(), 1);
  unsetenv("DISPLAY");
  int driver = graph::EGA;
  int mode = graph::EGAHi;
  graph::RegisterBGIdriver(graph::BuiltinDriver::EGAVGA);
  graph::InitGraph(driver, mode, "");
  if (graph::GraphResult() != graph::GrOk) {
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t Fixed = 1 + 5 * 3 + 1;
  if (size < Fixed) {
    return 0;
  }
  const bool reflection = (data[0] & 1) != 0;
  std::string answers = moleculePath + "\n";
  const std::size_t rotationLength = std::min<std::size_t>(data[16], size - Fixed);
  for (std::size_t i = 0; i < rotationLength; ++i) {
    const char c = static_cast<char>(data[Fixed + i]);
    answers += c == '\n' ? ' ' : c;
  }
  answers += "\n" + RealAnswer(data + 1, true);
  for (int i = 0; i < 3; ++i) {
    answers += RealAnswer(data + 4 + 3 * i, false);
  }
  answers += reflection ? "j" + RealAnswer(data + 13, false) : "n";
  {
    std::ofstream file(moleculePath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + Fixed + rotationLength),
               static_cast<std::streamsize>(size - Fixed - rotationLength));
  }

  console::FuzzInput device(answers, "\n1\n", 64);
  console::DroppedOutput output;
  console::AttachDevices(&output, &device, console::Modes{});
  static vistal::Viewer viewer;
  viewer = vistal::Viewer{};
  vistal::SetScreenGeometry(viewer.settings, graph::GetMaxX(), graph::GetMaxY());
  viewer.settings.scale = 0.3L;
  vistal::ViewDialogue(viewer);
  if (!device.Exhausted()) {
    std::abort();  // every answer was asked for
  }
  vistal::DrawScreenFrame(viewer);
  vistal::SortByDepth(viewer.molecule);
  vistal::CentreMolecule(viewer.molecule);
  vistal::DrawMolecule(viewer, false);
  vistal::DrawMolecule(viewer, true);
  console::AttachDevices(nullptr, nullptr, console::Modes{});
  return 0;
}
