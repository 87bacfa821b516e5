#include "vistal/viewer.h"

#include <string>

#include "platform/console/console.h"
#include "platform/dos/text.h"
#include "platform/graph/graph.h"
#include "vistal/scene.h"
#include "vistal/sketch.h"
#include "vistal/space_filling.h"

namespace vistal {

namespace {

// What the menu loop asks for next.
enum class MenuResult { NextCycle, End };

// Reads one menu key in upper case. A key without a character (0 and a scan code) gives 0:
// its scan code is read with it, so that an arrow key cannot pass for a letter.
char ReadMenuKey() {
  char key = console::ReadKey();
  if (key == 0) {
    console::ReadKey();
  }
  return dos::UpCase(key);
}

MenuResult MenuLoop(Viewer& viewer) {
  for (;;) {
    char key = ReadMenuKey();
    if (key == 'N') {
      return MenuResult::NextCycle;
    }
    if (key == 'S' || key == 'K') {
      DrawMolecule(viewer, key == 'K');
    }
    if (key == 'E') {
      return MenuResult::End;
    }
  }
}

}  // namespace

void DrawScreenFrame(const Viewer& viewer) {
  int maxX = graph::GetMaxX();
  int maxY = graph::GetMaxY();
  graph::OutTextXY(20, maxY - 9, viewer.moleculeFileName);
  graph::OutTextXY(maxX - 68, maxY - 9, "Vistal");
  graph::Rectangle(0, 9, maxX, maxY);
  graph::OutTextXY(0, 0, "<S>kizze  <K>alotten  <N>eu  <E>nde");
}

void DrawMolecule(Viewer& viewer, bool spaceFilling) {
  PixelTarget screen = GraphicsScreen();
  ViewSettings& settings = viewer.settings;
  int count = static_cast<std::int16_t>(viewer.molecule.atomCount);
  for (int k = 1; k <= count && k <= molecule::MaxAtoms; ++k) {
    settings.currentAtom = static_cast<std::int16_t>(k);
    const molecule::Atom& atom = viewer.molecule.atoms[k - 1];
    settings.atomColour = ElementColour(atom, settings);
    if (spaceFilling) {
      DrawSpaceFilling(viewer.molecule, settings, screen);
    } else {
      DrawSketch(atom, settings);
    }
  }
}

int RunViewer() {
  int driver = graph::EGA;
  int mode = graph::EGAHi;
  if (graph::RegisterBGIdriver(graph::BuiltinDriver::EGAVGA) < 0) {
    console::WriteLn("Fehler: keine EGA-/VGA-Karte gefunden!");
    return 1;
  }
  graph::InitGraph(driver, mode, "");
  int error = graph::GraphResult();
  if (error != graph::GrOk) {
    console::WriteLn("Graphikfehler Nr." + std::to_string(error));
    return 0;
  }
  static Viewer viewer;
  SetScreenGeometry(viewer.settings, graph::GetMaxX(), graph::GetMaxY());
  for (;;) {
    viewer.settings.scale = 0.3L;
    graph::RestoreCrtMode();
    ViewDialogue(viewer);
    graph::SetGraphMode(mode);
    DrawScreenFrame(viewer);
    SortByDepth(viewer.molecule);
    CentreMolecule(viewer.molecule);
    if (MenuLoop(viewer) == MenuResult::End) {
      graph::CloseGraph();
      return 0;
    }
  }
}

}  // namespace vistal
