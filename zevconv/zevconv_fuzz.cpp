// Arbitrary bytes through zevconv's reading of the common formats, in memory. The first
// byte holds the import settings; then comes the format's extension and a line break ("zev"
// for the molecule file; a name that is no readable format picks one of them); the rest is
// the file. An import that succeeds must give a record that
// fits and survives its own encoding; an export must give the library's text or a reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "molecule/molecule.h"
#include "zevconv/chem_library.h"
#include "zevconv/convert.h"

namespace {

// The formats fuzzed: those users bring most (the library reads some 150, several of which
// crash on malformed bytes inside the library itself, which zevconv cannot mend).
const std::vector<std::string>& Formats() {
  static const std::vector<std::string> formats = {"xyz", "sdf", "mol",   "mol2",
                                                   "pdb", "cif", "mmcif", "cml"};
  return formats;
}

void CheckImported(const zevconv::ImportResult& result) {
  if (!result.ok) {
    if (result.message.empty()) {
      std::abort();
    }
    return;
  }
  const molecule::Molecule& m = result.molecule;
  if (m.atomCount == 0 || m.atomCount > molecule::MaxAtoms) {
    std::abort();
  }
  const auto record = molecule::EncodeMolecule(m);
  const molecule::Molecule back =
      molecule::DecodeMolecule(std::span(record.data(), molecule::FileLength(m)));
  for (std::size_t k = 0; k < m.atomCount; ++k) {
    if (back.atoms[k].x != m.atoms[k].x || back.atoms[k].radius != m.atoms[k].radius ||
        zevconv::AtomicNumberOf(molecule::ElementText(m.atoms[k].element)) == 0) {
      std::abort();
    }
  }
}

void ExportMoleculeFile(std::span<const std::uint8_t> bytes) {
  if (!zevconv::RecordMisfit(bytes.first(std::min(bytes.size(), molecule::RecordSize)),
                             bytes.size())
           .empty()) {
    return;
  }
  const zevconv::ExportResult exported = zevconv::ExportAtoms(molecule::DecodeMolecule(bytes));
  if (exported.ok) {
    const zevconv::ChemWrite written = zevconv::WriteMolecule(exported.atoms, "FUZZ", "sdf");
    if (!written.written) {
      std::abort();
    }
  }
}

}  // namespace

// The format named at the start of the text (up to its line break), or one chosen from it.
std::string FormatNamed(std::string_view name) {
  if (name == "zev") {
    return "zev";
  }
  for (const std::string& format : Formats()) {
    if (format == name) {
      return format;
    }
  }
  std::size_t hash = 0;
  for (char c : name) {
    hash = hash * 31 + static_cast<unsigned char>(c);
  }
  return hash % (Formats().size() + 1) == Formats().size() ? "zev"
                                                           : Formats()[hash % Formats().size()];
}

// Memory the library itself loses on malformed input (its format modules, its core and the
// XML parser its CML reader uses) is
// not zevconv's to find; leaks with only zevconv's own frames are still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libopenbabel.so\nleak:/openbabel/3.1.1/\nleak:libxml2.so\n";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const std::uint8_t choice = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
  const std::string format = FormatNamed(rest.substr(0, lineEnd));
  const std::string_view bytes = rest.substr(std::min(lineEnd + 1, rest.size()));
  if (format == "zev") {
    ExportMoleculeFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return 0;
  }
  const zevconv::ChemRead read = zevconv::ReadMoleculesHere(bytes, format, 1);
  zevconv::ImportSettings settings;
  settings.heavyAtomsOnly = (choice & 0x80) != 0;
  settings.centre = (choice & 0x40) != 0;
  settings.radius =
      (choice & 0x20) != 0 ? zevconv::RadiusKind::VanDerWaals : zevconv::RadiusKind::Covalent;
  if (read.moleculeCount > 0) {
    CheckImported(zevconv::ImportAtoms(read.atoms, settings));
  }
  return 0;
}
