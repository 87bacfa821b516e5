// The chemistry file library behind a thin seam: reading and writing molecules in the field's
// file formats, and its element table. Only plain records cross it; the library's own types
// stay in chem_library.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zevconv {

// One atom as the library reads or writes it: its element and its centre in angstrom.
struct ChemAtom {
  int atomicNumber = 0;  // 0 for an atom that names no element (a dummy atom)
  double x = 0;
  double y = 0;
  double z = 0;
};

// How the library's reader or writer ended.
enum class LibraryEnding {
  Done,       // it read or wrote what it could
  Crashed,    // it crashed (a fault of the library's reader or writer)
  OutOfTime,  // it did not finish within its processor time (an endless loop)
};

// What reading the bytes of a file gave.
struct ChemRead {
  LibraryEnding ending = LibraryEnding::Done;  // when not Done, nothing else is filled in
  int moleculeCount = 0;                       // molecules the library could read from the bytes
  std::vector<ChemAtom> atoms;  // the atoms of the chosen molecule (none when it is missing)
  int dimension = 0;       // the chosen molecule's coordinates: 3, 2 (z is 0) or 0 (none given)
  bool truncated = false;  // the reader gave up on malformed bytes after moleculeCount
};

// What writing a molecule gave.
struct ChemWrite {
  LibraryEnding ending = LibraryEnding::Done;  // when not Done, nothing else is filled in
  bool written = false;                        // the library produced the file's text
  std::string bytes;                           // the file's content
};

// Whether the library reads (or writes) the format named by a file extension ("xyz", "sdf").
bool CanReadFormat(std::string_view extension);
bool CanWriteFormat(std::string_view extension);

// The extensions of every format the library reads, in its order.
std::vector<std::string> ReadableFormats();

// Reads every molecule from the bytes of a file in the format of the extension (which must be
// readable) and keeps the atoms of molecule number index (1-based). Some of the library's
// readers crash or never end on malformed bytes, so the reading is done in a process of its
// own, given LibrarySeconds of processor time and one more second for every
// ReaderBytesPerSecond bytes.
ChemRead ReadMolecules(std::string_view bytes, std::string_view extension, int index);

// The same reading in this process, for fuzzing the readers themselves.
ChemRead ReadMoleculesHere(std::string_view bytes, std::string_view extension, int index);

// The processor time of a reader or writer: the largest files read here take well under a
// second (a 5,700-atom PDB file, 460 kB, 0.2 s), so this leaves a wide margin before one is
// taken for an endless loop.
constexpr int LibrarySeconds = 10;
constexpr int ReaderBytesPerSecond = 50000;

// The atoms as one molecule in the format of the extension (which must be writable), with
// bonds and bond orders perceived from the distances; title is the molecule's name. Written
// in a process of its own, as reading is (a few writers crash), given LibrarySeconds.
ChemWrite WriteMolecule(const std::vector<ChemAtom>& atoms, std::string_view title,
                        std::string_view extension);

// The same writing in this process.
ChemWrite WriteMoleculeHere(const std::vector<ChemAtom>& atoms, std::string_view title,
                            std::string_view extension);

// Whether the library's own warnings and errors are written to standard error (off at start).
void ShowLibraryMessages(bool shown);

// The atomic number of an element symbol, in any case ("CL", "cl", "Cl"); 0 when it is none.
int AtomicNumberOf(std::string_view symbol);

// The element symbol as the table spells it ("Cl"); "" outside the table.
std::string SymbolOf(int atomicNumber);

// The element's covalent radius and its van der Waals radius, in angstrom.
double CovalentRadiusOf(int atomicNumber);
double VanDerWaalsRadiusOf(int atomicNumber);

// The library's name and release, for --version.
std::string LibraryVersion();

}  // namespace zevconv
