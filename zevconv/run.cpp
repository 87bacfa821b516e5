/*
 * Runs one conversion. Run parses the arguments, answers --help and --version, and checks the two
 * names. It then picks a direction by which name is the molecule file. Import reads a chemical
 * file through the library and saves one molecule as a .ZEV record. Export loads a .ZEV record and
 * has the library write it in the output's format. Every message lands in Outcome.err with a
 * "zevconv: " prefix, and each direction returns at its first failure.
 */
#include "zevconv/run.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "molecule/molecule.h"
#include "platform/dos/files.h"
#include "platform/dos/runerror.h"
#include "platform/dos/text.h"
#include "zevconv/chem_library.h"
#include "zevconv/command_line.h"
#include "zevconv/convert.h"

namespace zevconv {

namespace {

// The largest input read: far beyond any molecule a molecule file could take.
constexpr std::size_t MaxInputSize = std::size_t{1} << 30;

// The last part of a path (after the last "/" or "\").
std::string LastPart(const std::string& name) {
  // find_last_of takes either separator, so "dir\\mol.xyz" gives "mol.xyz", and "dir/" gives "",
  // which Run takes to mean a folder.
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The message for a file that could not be opened or read.
std::string ReadFailure(const std::string& name, int error) {
  // Any code without a message of its own is shown by its number.
  switch (error) {
    case dos::FileNotFound:
      return name + ": no such file";
    case dos::PathNotFound:
      return name + ": no such folder";
    case dos::AccessDenied:
      return name + ": cannot be opened (a folder, or no permission)";
    default:
      return name + ": cannot be read (error " + std::to_string(error) + ")";
  }
}

// Reads a whole file: the size first, then the bytes (more if it grew meanwhile). "" and a
// message when that fails.
std::string ReadWholeFile(const std::string& name, std::string& failure) {
  // A load into an empty buffer serves only to learn the file's size. A file that was not opened
  // but reports no error is described as not found.
  dos::LoadResult probe = dos::LoadFile(name, {});
  if (!probe.opened || probe.error != 0) {
    failure = ReadFailure(name, probe.error != 0 ? probe.error : dos::FileNotFound);
    return "";
  }
  // The 4096 spare bytes let a short read prove the end was reached. A 10,000-byte file gets a
  // 14,096-byte buffer, 10,000 bytes come back, and the loop ends on its first pass.
  std::vector<std::uint8_t> buffer(std::min(probe.fileSize, MaxInputSize) + 4096);
  for (;;) {
    dos::LoadResult result = dos::LoadFile(name, buffer);
    if (!result.opened || result.error != 0) {
      failure = ReadFailure(name, result.error);
      return "";
    }
    // A full buffer means the file may have grown since the probe, so the buffer doubles and the
    // file is read again from the start. Doubling stops once the buffer is at least MaxInputSize,
    // and what was read is returned.
    if (result.bytesRead < buffer.size() || buffer.size() >= MaxInputSize) {
      return std::string(buffer.begin(), buffer.begin() + static_cast<long>(result.bytesRead));
    }
    buffer.resize(buffer.size() * 2);
  }
}

// The message for a save that failed.
std::string SaveFailure(const std::string& name, dos::SaveResult result) {
  // Every result other than CreateFailed gets the message that the former file was left as it was.
  return result == dos::SaveResult::CreateFailed
             ? name + ": cannot be created"
             : name + ": writing failed; a former file of that name is left as it was";
}

// What went wrong inside the library: "Open Babel's xsf reader crashed".
std::string LibraryFault(LibraryEnding ending, const std::string& extension, const char* part) {
  const std::string who = "Open Babel's " + extension + " " + part;
  // Any ending other than Crashed is reported as a stop.
  return ending == LibraryEnding::Crashed ? who + " crashed"
                                          : who + " did not finish and was stopped";
}

// A later Fail would overwrite the exit code, while the messages pile up in err.
void Fail(Outcome& outcome, int code, const std::string& message) {
  outcome.exitCode = code;
  outcome.err += "zevconv: " + message + "\n";
}

// The extension is checked before the file is read, so an unknown format never costs a read.
void Import(const CommandLine& line, Outcome& outcome) {
  const std::string extension = ExtensionOf(line.input);
  if (!CanReadFormat(extension)) {
    return Fail(outcome, NotConverted,
                line.input + ": unknown input format \"" + extension + "\" (the extension)");
  }
  std::string failure;
  const std::string bytes = ReadWholeFile(line.input, failure);
  if (!failure.empty()) {
    return Fail(outcome, NotConverted, failure);
  }
  const ChemRead read = ReadMolecules(bytes, extension, line.index);
  if (read.ending != LibraryEnding::Done) {
    return Fail(outcome, NotConverted,
                line.input + ": " + LibraryFault(read.ending, extension, "reader") +
                    " (the file is probably malformed)");
  }
  // With zero molecules and a truncated read, the next check takes over and reports molecule 1 as
  // malformed.
  if (read.moleculeCount == 0 && !read.truncated) {
    return Fail(outcome, NotConverted, line.input + ": no molecule could be read as " + extension);
  }
  // With two good molecules before a malformed one, --index 3 and --index 5 both report molecule
  // 3, since reading stopped there.
  if (line.index > read.moleculeCount && read.truncated) {
    return Fail(outcome, NotConverted,
                line.input + ": molecule " + std::to_string(read.moleculeCount + 1) +
                    " cannot be read as " + extension + " (malformed)");
  }
  if (line.index > read.moleculeCount) {
    return Fail(outcome, NotConverted,
                line.input + ": holds " + std::to_string(read.moleculeCount) +
                    " molecules; there is no molecule " + std::to_string(line.index));
  }
  // This is a note only: the exit code stays Converted.
  if (read.moleculeCount > 1) {
    outcome.err += "zevconv: " + line.input + ": holds " + std::to_string(read.moleculeCount) +
                   " molecules; molecule " + std::to_string(line.index) +
                   " is converted (--index N takes another)\n";
  }
  if (read.dimension == 0 && !read.atoms.empty()) {
    // A line notation (SMILES, InChI) names the atoms but places none of them.
    return Fail(outcome, NotConverted,
                line.input + ": the molecule has no coordinates (" + extension +
                    " gives none); convert a file with 3D coordinates");
  }
  // The chosen molecule was read before the malformed one, so the import goes on with only a
  // warning.
  if (read.truncated) {
    outcome.err += "zevconv: " + line.input + ": molecule " +
                   std::to_string(read.moleculeCount + 1) +
                   " is malformed; reading stopped there\n";
  }
  const ImportResult imported = ImportAtoms(read.atoms, line.import);
  if (!imported.ok) {
    return Fail(outcome, NotConverted, line.input + ": " + imported.message);
  }
  // An output name with no dot in its last part gets ".ZEV" here, the same name IsMoleculeFileName
  // accepted.
  const std::string name = MoleculeFileName(line.output);
  const dos::SaveResult saved = molecule::SaveMolecule(name, imported.molecule);
  if (saved != dos::SaveResult::Saved) {
    return Fail(outcome, NotWritten, SaveFailure(name, saved));
  }
}

void Export(const CommandLine& line, Outcome& outcome) {
  const std::string extension = ExtensionOf(line.output);
  if (!CanWriteFormat(extension)) {
    return Fail(outcome, NotConverted,
                line.output + ": unknown output format \"" + extension + "\" (the extension)");
  }
  const std::string name = MoleculeFileName(line.input);
  // The record buffer holds at most RecordSize bytes. RecordMisfit also gets the real file size,
  // so a file longer or shorter than a record can be refused.
  std::array<std::uint8_t, molecule::RecordSize> record{};
  const dos::LoadResult loaded = dos::LoadFile(name, record);
  if (!loaded.opened || loaded.error != 0) {
    return Fail(outcome, NotConverted, ReadFailure(name, loaded.error));
  }
  // The span covers only the bytes actually read.
  const std::span<const std::uint8_t> bytes(record.data(), loaded.bytesRead);
  const std::string misfit = RecordMisfit(bytes, loaded.fileSize);
  if (!misfit.empty()) {
    return Fail(outcome, NotConverted, name + ": " + misfit);
  }
  const ExportResult exported = ExportAtoms(molecule::DecodeMolecule(bytes));
  if (!exported.ok) {
    return Fail(outcome, NotConverted, name + ": " + exported.message);
  }
  // The writer gets the molecule file's name without its folder.
  const ChemWrite written = WriteMolecule(exported.atoms, LastPart(name), extension);
  if (written.ending != LibraryEnding::Done) {
    return Fail(outcome, NotConverted,
                line.output + ": " + LibraryFault(written.ending, extension, "writer"));
  }
  // The library can finish normally yet produce no output, which is a separate failure.
  if (!written.written) {
    return Fail(outcome, NotConverted,
                line.output + ": Open Babel could not write the molecule as " + extension);
  }
  const dos::SaveResult saved = dos::SaveFile(
      line.output,
      std::span(reinterpret_cast<const std::uint8_t*>(written.bytes.data()), written.bytes.size()));
  if (saved != dos::SaveResult::Saved) {
    return Fail(outcome, NotWritten, SaveFailure(line.output, saved));
  }
}

}  // namespace

// "v1.2/WATER" is a molecule file because only the last part is searched for a dot. "mol.Zev" is
// one through the lower-cased extension, while "mol.pdb" is not.
bool IsMoleculeFileName(const std::string& name) {
  const std::string last = LastPart(name);
  return last.find('.') == std::string::npos || ExtensionOf(name) == "zev";
}

// "MOL" becomes "MOL.ZEV", and "mol.zev" or "mol.pdb" stay as given.
std::string MoleculeFileName(const std::string& name) {
  return LastPart(name).find('.') == std::string::npos ? name + ".ZEV" : name;
}

// "Mol.PDB" gives "pdb", "a.tar.GZ" gives "gz", and both "noext" and "file." give "".
std::string ExtensionOf(const std::string& name) {
  const std::string last = LastPart(name);
  const std::size_t dot = last.rfind('.');
  std::string extension = dot == std::string::npos ? "" : last.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return extension;
}

// The checks run in order, so --help wins over --version, and both win over any error in the
// arguments. Library messages are switched on only once a real conversion is about to start.
Outcome Run(const std::vector<std::string>& args, const std::string& version) {
  Outcome outcome;
  const CommandLine line = ParseCommandLine(args);
  if (line.help) {
    outcome.out = UsageText();
  } else if (line.version) {
    outcome.out = "zevconv " + version + " (" + LibraryVersion() + ")\n";
  } else if (!line.error.empty()) {
    Fail(outcome, BadCommandLine, line.error + " (zevconv --help tells more)");
  } else if (LastPart(line.input).empty() || LastPart(line.output).empty()) {
    // The input is named when its last part is empty, and the output otherwise.
    Fail(outcome, BadCommandLine,
         (LastPart(line.input).empty() ? line.input : line.output) + " names a folder, not a file");
  } else if (IsMoleculeFileName(line.input) == IsMoleculeFileName(line.output)) {
    // Two .ZEV names, or two chemical files, leave no direction to take.
    Fail(outcome, BadCommandLine,
         "one of the two names must be a molecule file (.ZEV) and the other not");
  } else {
    ShowLibraryMessages(line.verbose);
    if (IsMoleculeFileName(line.output)) {
      Import(line, outcome);
    } else if (line.importOnly) {
      Fail(outcome, BadCommandLine,
           "--radius, --heavy-atoms, --index and --centre apply only when the output is a "
           "molecule file");
    } else {
      Export(line, outcome);
    }
  }
  return outcome;
}

}  // namespace zevconv
