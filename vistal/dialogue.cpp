#include "vistal/dialogue.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "molecule/molecule.h"
#include "platform/console/console.h"
#include "platform/dos/numbers.h"
#include "platform/dos/runerror.h"
#include "platform/dos/text.h"
#include "vistal/rotation_answer.h"
#include "vistal/scene.h"
#include "vistal/turns.h"

namespace vistal {

namespace {

// The longest answer kept from a text line.
constexpr std::size_t MaxAnswer = 255;

void WriteTitle() {
  console::ClrScr();
  console::WriteLn();
  console::TextColor(console::LightBlue);
  console::WriteLn("    Vistal     ComputerDarstellung von Molek\x81len");
  console::TextColor(console::LightGray);
  console::WriteLn("    Kugelmodelle mit Licht und Glanz, nachgebaut in C++");
  console::WriteLn();
}

// Asks for the file until one opens; the first answer is kept as the name shown.
void LoadAskedMolecule(Viewer& viewer) {
  console::Write("Molek\x81l-Dateiname zum Laden: ");
  viewer.moleculeFileName = console::ReadLine(MaxAnswer);
  // The whole answer is tried, however long (no cut to the dialogues' name length).
  std::string name = molecule::WithDefaultExtension(viewer.moleculeFileName, std::string::npos);
  while (!ReadMoleculeFile(name, viewer.molecule)) {
    console::Bell();
    console::WriteLn("Datei " + name + " nicht gefunden.");
    console::Write("Noch einmal (diesmal den ganzen Namen): ");
    name = console::ReadLine(MaxAnswer);
  }
  if (!viewer.moleculeFileName.empty()) {
    viewer.moleculeFileName[0] = dos::UpCase(viewer.moleculeFileName[0]);
  }
}

void AskRotation(Viewer& viewer) {
  console::WriteLn();
  console::WriteLn("Molek\x81ldrehung:");
  console::Write("            (zB. \"x45y15\") : ");
  StartRotations(viewer, ParseRotations(console::ReadLine(MaxAnswer)));
}

// A factor of 0 or below (or one too large to be a number) would divide by zero or turn the
// picture inside out: the question is simply asked again.
void AskMagnification(Viewer& viewer) {
  const char* prompt =
      "Vergr\x94\xE1"
      "erungsfaktor        : ";
  console::WriteLn();
  console::Write(prompt);
  Real m = dos::ReadReal();
  while (!(m > 0.0L) || !std::isfinite(m)) {
    console::Write(prompt);
    m = dos::ReadReal();
  }
  SetMagnification(viewer.settings, m);
  ScaleRadii(viewer.molecule);
}

void AskLight(ViewSettings& settings) {
  console::WriteLn();
  console::WriteLn("Beleuchtung:");
  console::Write("   Koordinaten       [pm] x: ");
  settings.light.x = dos::ReadReal();
  console::Write("                          y: ");
  settings.light.y = dos::ReadReal();
  console::Write("                          z: ");
  settings.light.z = dos::ReadReal();
}

// A key without a character (0 and a scan code) counts as a "no"; its scan code is read too,
// so that it cannot stand in for the next answer.
void AskReflection(ViewSettings& settings) {
  console::Write("   Reflexion         (j/n) : ");
  const char key = console::ReadWholeKey().key;
  if (dos::UpCase(key) != 'J') {
    settings.reflection = false;
    return;
  }
  settings.reflection = true;
  console::WriteLn("j");  // the same echo for J and j
  console::Write("   Mattheit der Oberfl. [%]: ");
  SetMatteness(settings, dos::ReadReal());
}

}  // namespace

bool ReadMoleculeFile(std::string_view name, molecule::Molecule& molecule) {
  dos::LoadResult result = molecule::LoadMolecule(name, molecule);
  if (!result.opened) {
    return false;
  }
  if (result.error != 0) {
    dos::RunError(result.error);
  }
  return true;
}

void SetMagnification(ViewSettings& settings, Real m) {
  settings.scale = settings.scale * m;
  settings.eyeDistance = 6000.0L / m;
  settings.eye = {0.0L, -settings.eyeDistance, 0.0L};
}

void SetMatteness(ViewSettings& settings, Real percent) {
  if (!(percent >= 1.0L)) {
    settings.reflection = false;
    return;
  }
  settings.reflection = true;
  settings.matteness = std::min(percent, 100.0L) / 100.0L;
  settings.matteOffset = 1.0L / settings.matteness - 1.0L;
}

void ViewDialogue(Viewer& viewer) {
  WriteTitle();
  LoadAskedMolecule(viewer);
  AskRotation(viewer);
  AskMagnification(viewer);
  AskLight(viewer.settings);
  AskReflection(viewer.settings);
}

}  // namespace vistal
