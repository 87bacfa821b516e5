#include "platform/graph/modes.h"

#include <array>

#include "platform/graph/graph.h"

namespace graph {
namespace {

// The modes of one driver, by mode number from 0; a zero size marks a mode it lacks.
struct DriverModes {
  int driver = 0;
  std::array<ModeSize, 6> modes{};
};

// Every mode has the 16 colours of the standard palette; only the sizes differ.
constexpr std::array<DriverModes, 10> Drivers{{
    {CGA, {{{320, 200}, {320, 200}, {320, 200}, {320, 200}, {640, 200}, {0, 0}}}},
    {MCGA, {{{320, 200}, {320, 200}, {320, 200}, {320, 200}, {640, 200}, {640, 480}}}},
    {EGA, {{{640, 200}, {640, 350}}}},
    {EGA64, {{{640, 200}, {640, 350}}}},
    {EGAMono, {{{0, 0}, {0, 0}, {0, 0}, {640, 350}}}},
    {IBM8514, {{{640, 480}, {1024, 768}}}},
    {HercMono, {{{720, 348}}}},
    {ATT400, {{{320, 200}, {320, 200}, {320, 200}, {320, 200}, {640, 200}, {640, 400}}}},
    {VGA, {{{640, 200}, {640, 350}, {640, 480}}}},
    {PC3270, {{{720, 350}}}},
}};

}  // namespace

DriverMode DetectedDriverMode() {
  return {VGA, VGAHi};
}

int LookUpMode(int driver, int mode, ModeSize& size) {
  for (const DriverModes& entry : Drivers) {
    if (entry.driver != driver) {
      continue;
    }
    if (mode < 0 || mode >= static_cast<int>(entry.modes.size()) || entry.modes[mode].width == 0) {
      return GrInvalidMode;
    }
    size = entry.modes[mode];
    return GrOk;
  }
  return GrInvalidDriver;
}

double VerticalAspect(ModeSize size) {
  return (4.0 * size.height) / (3.0 * size.width);
}

}  // namespace graph
