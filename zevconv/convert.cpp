/*
 * Turns the library's atoms into a molecule record and back, and judges whether the bytes of a
 * molecule file fit the record. ImportAtoms drops hydrogens, checks the atom count and elements,
 * optionally centres, then rounds to picometres and checks each axis before filling the record. It
 * returns the first refusal as a one-sentence message. ExportAtoms reads each stored symbol back
 * as an element and scales picometres to angstrom; the helpers build the refusal messages and the
 * radius.
 */
#include "zevconv/convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/dos/text.h"

namespace zevconv {

namespace {

constexpr double PicometresPerAngstrom = 100;
constexpr int HydrogenNumber = 1;
constexpr double ViewerEnlargement = 1.5;
// The range of a signed 16-bit coordinate, -32768 to 32767 pm, held as doubles so the rounded
// values can be compared before any cast.
constexpr double MinCoordinate = std::numeric_limits<std::int16_t>::min();
constexpr double MaxCoordinate = std::numeric_limits<std::int16_t>::max();

// Nearest whole number, a tie going to the even neighbour (the default rounding mode).
double Nearest(double value) {
  // Under the default rounding mode 2.5 becomes 2, 3.5 becomes 4 and -32768.5 becomes -32768;
  // std::round would move the last away from zero to -32769, which no longer fits.
  return std::nearbyint(value);
}

std::vector<ChemAtom> KeptAtoms(const std::vector<ChemAtom>& atoms, bool heavyAtomsOnly) {
  std::vector<ChemAtom> kept;
  for (const ChemAtom& atom : atoms) {
    if (!heavyAtomsOnly || atom.atomicNumber != HydrogenNumber) {
      kept.push_back(atom);
    }
  }
  return kept;
}

void MoveCentroidToOrigin(std::vector<ChemAtom>& atoms) {
  double x = 0;
  double y = 0;
  double z = 0;
  for (const ChemAtom& atom : atoms) {
    x += atom.x;
    y += atom.y;
    z += atom.z;
  }
  // ImportAtoms calls this only after refusing an empty list, so count is at least 1. For example,
  // x of 1000 and 1001.2 A has a mean of 1000.6, leaving -0.6 and 0.6 A.
  const double count = static_cast<double>(atoms.size());
  for (ChemAtom& atom : atoms) {
    atom.x -= x / count;
    atom.y -= y / count;
    atom.z -= z / count;
  }
}

std::string TooManyAtoms(std::size_t all, std::size_t heavy, bool heavyAtomsOnly) {
  if (heavyAtomsOnly) {
    return "the molecule has " + std::to_string(heavy) +
           " atoms other than hydrogen; a molecule file holds at most 50 atoms";
  }
  std::string message =
      "the molecule has " + std::to_string(all) + " atoms; a molecule file holds at most 50 atoms";
  // heavy equal to all means there are no hydrogens, so the hint to use --heavy-atoms is given
  // only when it would remove something.
  if (heavy < all) {
    message += " (--heavy-atoms drops the hydrogens, leaving " + std::to_string(heavy) + ")";
  } else {
    message += " (it has no hydrogens for --heavy-atoms to drop)";
  }
  return message;
}

// The message naming the extent of one axis when its picometre values do not fit 16 bits.
std::string AxisMisfit(const std::vector<double>& values, char axis, bool centred) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (double value : values) {
    // NaN compares false, so std::min and std::max would pass over it and the range check would
    // never see it; non-finite values are therefore reported first.
    if (!std::isfinite(value)) {
      return std::string("an atom's ") + axis + " coordinate is not a finite number";
    }
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // The values are already rounded picometres, so -32768.5 pm arrives here as -32768 and fits,
  // while a y of -327.7 A is -32770 and fails.
  if (low >= MinCoordinate && high <= MaxCoordinate) {
    return "";
  }
  std::array<char, 200> text{};
  // %.0f prints the rounded extremes as whole picometres.
  std::snprintf(text.data(), text.size(),
                "%c reaches from %.0f to %.0f pm; a molecule file holds -32768 to 32767 pm", axis,
                low, high);
  return std::string(text.data()) +
         (centred ? " even with the centre at the origin"
                  : " (--centre moves the molecule's centre to the origin first)");
}

std::uint16_t RadiusOf(int atomicNumber, RadiusKind kind) {
  // Carbon's van der Waals radius of 1.7 A over 1.5 is 1.1333 A, or 113.33 pm, stored as 113; its
  // covalent 0.76 A becomes 76.
  const double angstrom = kind == RadiusKind::Covalent
                              ? CovalentRadiusOf(atomicNumber)
                              : VanDerWaalsRadiusOf(atomicNumber) / ViewerEnlargement;
  return static_cast<std::uint16_t>(Nearest(angstrom * PicometresPerAngstrom));
}

// A symbol as shown in a message: printable ASCII as it stands, other bytes as \xNN.
std::string Shown(std::string_view symbol) {
  std::string shown = "\"";
  for (char c : symbol) {
    if (c >= ' ' && c <= '~') {
      shown += c;
    } else {
      std::array<char, 8> hex{};
      // The cast to unsigned char keeps a byte above 0x7F from being sign-extended into a long run
      // of hex digits.
      std::snprintf(hex.data(), hex.size(), "\\x%02X", static_cast<unsigned char>(c));
      shown += hex.data();
    }
  }
  return shown + "\"";
}

}  // namespace

ImportResult ImportAtoms(const std::vector<ChemAtom>& atoms, const ImportSettings& settings) {
  ImportResult result;
  std::vector<ChemAtom> kept = KeptAtoms(atoms, settings.heavyAtomsOnly);
  // The empty check comes first so MoveCentroidToOrigin never divides by zero; the message tells
  // an empty input from one emptied by --heavy-atoms.
  if (kept.empty()) {
    result.message = atoms.empty() ? "the molecule has no atoms"
                                   : "the molecule has no atoms "
                                     "other than hydrogen";
    return result;
  }
  // The limit applies to the atoms kept, so --heavy-atoms can bring a large molecule within it;
  // the message still counts from the full list.
  if (kept.size() > molecule::MaxAtoms) {
    result.message =
        TooManyAtoms(atoms.size(), KeptAtoms(atoms, true).size(), settings.heavyAtomsOnly);
    return result;
  }
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const std::string symbol = SymbolOf(kept[k].atomicNumber);
    // k is the position among the kept atoms, so with --heavy-atoms the number in the message
    // skips hydrogens. Besides number 0, a number the table lacks or a symbol longer than two
    // characters is refused.
    if (kept[k].atomicNumber <= 0 || symbol.empty() || symbol.size() > 2) {
      result.message = "atom " + std::to_string(k + 1) +
                       " is no element (a dummy atom); a molecule file holds elements only";
      return result;
    }
  }
  // Centring comes before rounding and the range check, so a molecule far from the origin can
  // still fit.
  if (settings.centre) {
    MoveCentroidToOrigin(kept);
  }
  std::array<std::vector<double>, 3> axes;
  for (const ChemAtom& atom : kept) {
    axes[0].push_back(Nearest(atom.x * PicometresPerAngstrom));
    axes[1].push_back(Nearest(atom.y * PicometresPerAngstrom));
    axes[2].push_back(Nearest(atom.z * PicometresPerAngstrom));
  }
  // The axes are checked x, then y, then z, and only the first misfit is reported.
  for (int axis = 0; axis < 3; ++axis) {
    result.message = AxisMisfit(axes[axis], static_cast<char>('x' + axis), settings.centre);
    if (!result.message.empty()) {
      return result;
    }
  }
  result.molecule.atomCount = static_cast<std::uint16_t>(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    molecule::Atom& atom = result.molecule.atoms[k];
    atom.element = molecule::MakeElement(dos::UpCase(SymbolOf(kept[k].atomicNumber)));
    // Every value passed AxisMisfit, so each cast stays within the 16-bit range.
    atom.x = static_cast<std::int16_t>(axes[0][k]);
    atom.y = static_cast<std::int16_t>(axes[1][k]);
    atom.z = static_cast<std::int16_t>(axes[2][k]);
    atom.radius = RadiusOf(kept[k].atomicNumber, settings.radius);
  }
  result.ok = true;
  return result;
}

ExportResult ExportAtoms(const molecule::Molecule& molecule) {
  ExportResult result;
  if (molecule.atomCount == 0) {
    result.message = "the molecule file holds no atoms";
    return result;
  }
  // k also stays below the array's size, so an atomCount above the record's capacity reads no
  // further than the array.
  for (std::size_t k = 0; k < molecule.atomCount && k < molecule.atoms.size(); ++k) {
    const molecule::Atom& atom = molecule.atoms[k];
    // A symbol that names no element is refused rather than written as a dummy atom: the
    // other program would meet an atom it cannot use, and nothing would say which one.
    const int number = AtomicNumberOf(molecule::ElementText(atom.element));
    if (number == 0) {
      result.message = "atom " + std::to_string(k + 1) + " has the symbol " +
                       Shown(molecule::ElementText(atom.element)) + ", which is no element";
      // Atoms pushed for earlier entries are dropped, so a refusal returns none.
      result.atoms.clear();
      return result;
    }
    result.atoms.push_back(ChemAtom{number, atom.x / PicometresPerAngstrom,
                                    atom.y / PicometresPerAngstrom,
                                    atom.z / PicometresPerAngstrom});
  }
  result.ok = true;
  return result;
}

std::string RecordMisfit(std::span<const std::uint8_t> bytes, std::size_t fileSize) {
  if (fileSize < 2 || bytes.size() < 2) {
    return "the file is too short for a molecule file (" + std::to_string(fileSize) + " bytes)";
  }
  // The count is little-endian, the first byte the low one: {2, 0} is 2 and {0xFF, 0xFF} is 65535.
  const unsigned count = bytes[0] | (bytes[1] << 8);
  if (count > molecule::MaxAtoms) {
    return "the file says it holds " + std::to_string(count) +
           " atoms; a molecule file holds at most 50";
  }
  // The count's two bytes plus one atom's size per atom in use; for 2 atoms that is 24 bytes, so a
  // 23-byte file is refused.
  const std::size_t needed = 2 + molecule::AtomSize * count;
  if (fileSize < needed) {
    return "the file holds " + std::to_string(count) + " atoms, which take " +
           std::to_string(needed) + " bytes, but it has " + std::to_string(fileSize);
  }
  // Bytes after the last atom in use are allowed up to the whole record, so a 24-byte file with a
  // count of 1 passes.
  if (fileSize > molecule::RecordSize) {
    return "the file has " + std::to_string(fileSize) + " bytes; a molecule file has at most 552";
  }
  return "";
}

}  // namespace zevconv
