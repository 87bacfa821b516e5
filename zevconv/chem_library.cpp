// The Open Babel adapter: the one file that sees the library. Everything else of zevconv works
// on ChemAtom and the molecule record.
#include "zevconv/chem_library.h"

#include <openbabel/atom.h>
#include <openbabel/babelconfig.h>
#include <openbabel/elements.h>
#include <openbabel/format.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/oberror.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <streambuf>

#include "platform/dos/isolated.h"

namespace zevconv {

namespace {

// A stream buffer that drops everything: standard error while the library talks unasked.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The highest atomic number in the library's table.
constexpr int LastElement = 118;

bool libraryMessagesShown = false;

// Several readers write to std::cerr themselves; unless the user asked for the library's
// messages, that output is dropped for as long as one of these lives.
class QuietLibrary {
 public:
  QuietLibrary() {
    if (!libraryMessagesShown) {
      saved_ = std::cerr.rdbuf(&null_);
    }
  }
  ~QuietLibrary() {
    if (saved_ != nullptr) {
      std::cerr.rdbuf(saved_);
    }
  }
  QuietLibrary(const QuietLibrary&) = delete;
  QuietLibrary& operator=(const QuietLibrary&) = delete;

 private:
  NullBuffer null_;
  std::streambuf* saved_ = nullptr;
};

// The library's format for an extension, or nullptr.
OpenBabel::OBFormat* FormatOf(std::string_view extension) {
  if (extension.empty()) {
    return nullptr;
  }
  return OpenBabel::OBConversion::FindFormat(std::string(extension).c_str());
}

// Applies the message setting once before the library is first used.
void ConfigureMessages() {
  OpenBabel::obErrorLog.SetOutputStream(&std::cerr);
  OpenBabel::obErrorLog.SetOutputLevel(libraryMessagesShown ? OpenBabel::obWarning
                                                            : OpenBabel::obError);
  if (libraryMessagesShown) {
    OpenBabel::obErrorLog.StartLogging();
  } else {
    OpenBabel::obErrorLog.StopLogging();
  }
}

std::vector<ChemAtom> AtomsOf(OpenBabel::OBMol& mol) {
  std::vector<ChemAtom> atoms;
  atoms.reserve(mol.NumAtoms());
  for (unsigned i = 1; i <= mol.NumAtoms(); ++i) {
    const OpenBabel::OBAtom* atom = mol.GetAtom(static_cast<int>(i));
    atoms.push_back(
        ChemAtom{static_cast<int>(atom->GetAtomicNum()), atom->GetX(), atom->GetY(), atom->GetZ()});
  }
  return atoms;
}

// Reads molecule after molecule into result. Some readers throw on malformed bytes (a
// number field that holds none); the caller catches that and keeps what was read before.
void ReadEach(OpenBabel::OBConversion& conversion, std::istringstream& input, int index,
              ChemRead& result) {
  OpenBabel::OBMol mol;
  // Some readers report a molecule without taking a byte (at the end of the bytes too): a
  // read that does not move on ends the file.
  std::streampos before = input.tellg();
  while (input.peek() != std::char_traits<char>::eof() && conversion.Read(&mol)) {
    const std::streampos after = input.tellg();
    if (after != std::streampos(-1) && after == before) {
      break;
    }
    before = after;
    ++result.moleculeCount;
    if (result.moleculeCount == index) {
      result.atoms = AtomsOf(mol);
      result.dimension = mol.GetDimension();
    }
    mol.Clear();
  }
}

// The atoms as the library's molecule, with bonds and bond orders perceived.
OpenBabel::OBMol MoleculeOf(const std::vector<ChemAtom>& atoms, std::string_view title) {
  OpenBabel::OBMol mol;
  mol.BeginModify();
  for (const ChemAtom& chemAtom : atoms) {
    OpenBabel::OBAtom* atom = mol.NewAtom();
    atom->SetAtomicNum(chemAtom.atomicNumber);
    atom->SetVector(chemAtom.x, chemAtom.y, chemAtom.z);
  }
  mol.EndModify();
  const std::string name(title);
  mol.SetTitle(name.c_str());
  mol.ConnectTheDots();
  mol.PerceiveBondOrders();
  return mol;
}

// The read molecule as bytes, to cross from the reading process: the counts, then each atom's
// number and coordinates, in this machine's own layout (both ends are this program).
template <typename T>
void Put(std::string& bytes, const T& value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool Take(std::string_view& bytes, T& value) {
  if (bytes.size() < sizeof value) {
    return false;
  }
  std::memcpy(&value, bytes.data(), sizeof value);
  bytes.remove_prefix(sizeof value);
  return true;
}

std::string Encoded(const ChemRead& read) {
  std::string bytes;
  Put(bytes, read.moleculeCount);
  Put(bytes, read.dimension);
  Put(bytes, static_cast<char>(read.truncated));
  Put(bytes, read.atoms.size());
  for (const ChemAtom& atom : read.atoms) {
    Put(bytes, atom.atomicNumber);
    Put(bytes, atom.x);
    Put(bytes, atom.y);
    Put(bytes, atom.z);
  }
  return bytes;
}

// False when the bytes are not a whole record (the reading process was cut off).
bool Decoded(std::string_view bytes, ChemRead& read) {
  char truncated = 0;
  std::size_t count = 0;
  if (!Take(bytes, read.moleculeCount) || !Take(bytes, read.dimension) || !Take(bytes, truncated) ||
      !Take(bytes, count)) {
    return false;
  }
  read.truncated = truncated != 0;
  for (std::size_t i = 0; i < count; ++i) {
    ChemAtom atom;
    if (!Take(bytes, atom.atomicNumber) || !Take(bytes, atom.x) || !Take(bytes, atom.y) ||
        !Take(bytes, atom.z)) {
      return false;
    }
    read.atoms.push_back(atom);
  }
  return bytes.empty();
}

}  // namespace

bool CanReadFormat(std::string_view extension) {
  OpenBabel::OBFormat* format = FormatOf(extension);
  return format != nullptr && (format->Flags() & NOTREADABLE) == 0;
}

bool CanWriteFormat(std::string_view extension) {
  OpenBabel::OBFormat* format = FormatOf(extension);
  return format != nullptr && (format->Flags() & NOTWRITABLE) == 0;
}

std::vector<std::string> ReadableFormats() {
  std::vector<std::string> extensions;
  OpenBabel::OBConversion conversion;
  // Each entry reads "xyz -- XYZ cartesian coordinates format".
  for (const std::string& entry : conversion.GetSupportedInputFormat()) {
    extensions.push_back(entry.substr(0, entry.find(' ')));
  }
  return extensions;
}

ChemRead ReadMolecules(std::string_view bytes, std::string_view extension, int index) {
  const int seconds = LibrarySeconds + static_cast<int>(bytes.size() / ReaderBytesPerSecond);
  const dos::IsolatedOutcome outcome =
      dos::RunIsolated([&] { return Encoded(ReadMoleculesHere(bytes, extension, index)); }, seconds,
                       !libraryMessagesShown);
  ChemRead result;
  if (outcome.ending == dos::IsolatedEnding::OutOfTime) {
    result.ending = LibraryEnding::OutOfTime;
  } else if (outcome.ending == dos::IsolatedEnding::NotStarted) {
    // No process to spare: read here, as a library without the guard would.
    return ReadMoleculesHere(bytes, extension, index);
  } else if (outcome.ending != dos::IsolatedEnding::Finished || !Decoded(outcome.bytes, result)) {
    result = ChemRead{};
    result.ending = LibraryEnding::Crashed;
  }
  return result;
}

ChemRead ReadMoleculesHere(std::string_view bytes, std::string_view extension, int index) {
  ChemRead result;
  ConfigureMessages();
  QuietLibrary quiet;
  OpenBabel::OBConversion conversion;
  if (!conversion.SetInFormat(FormatOf(extension))) {
    return result;
  }
  std::istringstream input{std::string(bytes)};
  conversion.SetInStream(&input, false);
  try {
    ReadEach(conversion, input, index, result);
  } catch (...) {
    // The reader gave up inside a molecule: that molecule and any after it are unreadable.
    result.truncated = true;
  }
  return result;
}

ChemWrite WriteMolecule(const std::vector<ChemAtom>& atoms, std::string_view title,
                        std::string_view extension) {
  const dos::IsolatedOutcome outcome = dos::RunIsolated(
      [&] {
        const ChemWrite written = WriteMoleculeHere(atoms, title, extension);
        return written.written ? written.bytes : std::string();
      },
      LibrarySeconds, !libraryMessagesShown);
  ChemWrite result;
  switch (outcome.ending) {
    case dos::IsolatedEnding::Finished:
      result.bytes = outcome.bytes;
      result.written = !result.bytes.empty();
      break;
    case dos::IsolatedEnding::NotStarted:
      return WriteMoleculeHere(atoms, title, extension);
    case dos::IsolatedEnding::OutOfTime:
      result.ending = LibraryEnding::OutOfTime;
      break;
    case dos::IsolatedEnding::Crashed:
      result.ending = LibraryEnding::Crashed;
      break;
  }
  return result;
}

ChemWrite WriteMoleculeHere(const std::vector<ChemAtom>& atoms, std::string_view title,
                            std::string_view extension) {
  ChemWrite result;
  ConfigureMessages();
  QuietLibrary quiet;
  OpenBabel::OBConversion conversion;
  if (!conversion.SetOutFormat(FormatOf(extension))) {
    return result;
  }
  try {
    OpenBabel::OBMol mol = MoleculeOf(atoms, title);
    std::ostringstream output;
    result.written = conversion.Write(&mol, &output);
    result.bytes = output.str();
  } catch (...) {
    // A writer that throws has written nothing usable.
    result.written = false;
  }
  result.written = result.written && !result.bytes.empty();
  return result;
}

void ShowLibraryMessages(bool shown) {
  libraryMessagesShown = shown;
}

int AtomicNumberOf(std::string_view symbol) {
  // The table's spelling: first letter upper case, the rest lower case.
  std::string spelled;
  for (char c : symbol) {
    const bool first = spelled.empty();
    if (first && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (!first && c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    spelled += c;
  }
  if (spelled.empty()) {
    return 0;
  }
  const unsigned number = OpenBabel::OBElements::GetAtomicNum(spelled.c_str());
  // The table also takes a few aliases ("D" and "T" for hydrogen); only its own symbols count.
  return number != 0 && SymbolOf(static_cast<int>(number)) == spelled ? static_cast<int>(number)
                                                                      : 0;
}

std::string SymbolOf(int atomicNumber) {
  if (atomicNumber < 0 || atomicNumber > LastElement) {
    return "";
  }
  return OpenBabel::OBElements::GetSymbol(static_cast<unsigned>(atomicNumber));
}

double CovalentRadiusOf(int atomicNumber) {
  return OpenBabel::OBElements::GetCovalentRad(static_cast<unsigned>(atomicNumber));
}

double VanDerWaalsRadiusOf(int atomicNumber) {
  return OpenBabel::OBElements::GetVdwRad(static_cast<unsigned>(atomicNumber));
}

std::string LibraryVersion() {
  return std::string("Open Babel ") + BABEL_VERSION;
}

}  // namespace zevconv
