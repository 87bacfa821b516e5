// The rotation answer typed through a pipe: any line, its turns applied to a molecule whose
// atoms sit at the ends of the coordinate range. Every turn's angle is a number of degrees
// that is not negative; the turned coordinates stay in their 16-bit fields.
// Bytes: the size of the pieces the input arrives in (1), then the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "molecule/molecule.h"
#include "platform/console/console.h"
#include "platform/console/fuzz_devices.h"
#include "vistal/rotation_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  console::FuzzInput device(input, "\n", 1 + data[0]);
  console::DroppedOutput output;
  console::AttachDevices(&output, &device, console::Modes{});
  const std::string answer = console::ReadLine(255);
  console::AttachDevices(nullptr, nullptr, console::Modes{});
  if (answer.size() > 255) {
    std::abort();
  }
  for (const vistal::Rotation& rotation : vistal::ParseRotations(answer)) {
    if (!(rotation.degrees >= 0) || !std::isfinite(rotation.degrees)) {
      std::abort();
    }
  }
  molecule::Molecule molecule;
  molecule.atomCount = 4;
  const std::int16_t ends[4][3] = {
      {32767, 32767, 32767}, {-32768, -32768, -32768}, {32767, -32768, 0}, {0, 1, -1}};
  for (int k = 0; k < 4; ++k) {
    molecule.atoms[k].element = molecule::MakeElement("C");
    molecule.atoms[k].x = ends[k][0];
    molecule.atoms[k].y = ends[k][1];
    molecule.atoms[k].z = ends[k][2];
    molecule.atoms[k].radius = 65535;
  }
  vistal::ApplyRotations(molecule, answer);
  return 0;
}
