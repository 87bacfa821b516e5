#include "vistal/viewer.h"

#include <string>

#include "platform/console/console.h"
#include "platform/dos/text.h"
#include "platform/graph/graph.h"
#include "vistal/scene.h"
#include "vistal/sketch.h"
#include "vistal/space_filling.h"
#include "vistal/turns.h"

namespace vistal {

namespace {

// What the screen shows inside the frame: the drawing that a turn draws again.
enum class Drawing { None, Sketch, SpaceFilling };

// One menu key: a character in upper case, or 0 and the scan code of a key without one. The
// scan code is read with the 0, so that an arrow key cannot pass for a letter.
console::WholeKey ReadMenuKey() {
  console::WholeKey read = console::ReadWholeKey();
  read.key = dos::UpCase(read.key);
  return read;
}

}  // namespace

// After a turn the last drawing is drawn again on a cleared screen; before any drawing a turn
// only changes what S and K draw.
MenuResult MenuLoop(Viewer& viewer, bool combineTurns) {
  Drawing drawing = Drawing::None;
  bool stale = false;  // the drawing on the screen shows the molecule before the last turns
  for (;;) {
    if (stale && !(combineTurns && console::KeyPressed())) {
      DrawAgain(viewer, drawing == Drawing::SpaceFilling);
      stale = false;
    }
    console::WholeKey read = ReadMenuKey();
    if (read.key == 0) {
      stale = (TurnByKey(viewer, read.scanCode) && drawing != Drawing::None) || stale;
      continue;
    }
    if (read.key == 'N') {
      return MenuResult::NextCycle;
    }
    if (read.key == 'S' || read.key == 'K') {
      if (stale) {  // first the picture the turns typed ahead would have left
        DrawAgain(viewer, drawing == Drawing::SpaceFilling);
        stale = false;
      }
      DrawMolecule(viewer, read.key == 'K');
      drawing = read.key == 'K' ? Drawing::SpaceFilling : Drawing::Sketch;
    }
    if (read.key == 'E') {
      return MenuResult::End;
    }
  }
}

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

void DrawAgain(Viewer& viewer, bool spaceFilling) {
  graph::ClearDevice();
  DrawScreenFrame(viewer);
  DrawMolecule(viewer, spaceFilling);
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
  // The viewer's state lives as long as the run: every cycle starts from what the one before
  // left in it (the screen's geometry set here, settings the dialogue does not ask again).
  Viewer viewer;
  SetScreenGeometry(viewer.settings, graph::GetMaxX(), graph::GetMaxY());
  for (;;) {
    viewer.settings.scale = 0.3L;
    graph::RestoreCrtMode();
    ViewDialogue(viewer);
    graph::SetGraphMode(mode);
    DrawScreenFrame(viewer);
    SortByDepth(viewer.molecule);
    CentreMolecule(viewer.molecule);
    // Where every key read records the screen (snapshots for scripts), every turn is drawn, so
    // that each key read in the menu gives the picture of the turns before it.
    if (MenuLoop(viewer, !graph::EveryKeyPictured()) == MenuResult::End) {
      graph::CloseGraph();
      return 0;
    }
  }
}

}  // namespace vistal
