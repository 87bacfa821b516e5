/*
 * Turns the argument list into a CommandLine in one pass: plain words collect as names, known
 * options set fields, and the first mistake stops the pass with its message in error. TakeOption
 * tries each option in turn, and TakeValue lets the two options that take a value read
 * "--name=value" or the following argument. ParseIndex and ParseRadius then check those values.
 * The names are counted only after the pass, so --help, --version or an earlier error wins over a
 * wrong number of names.
 */
#include "zevconv/command_line.h"

#include <charconv>

namespace zevconv {

namespace {

// The value of an option given as "--name=value" or as "--name value" (the next argument).
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::string& value, bool& missing) {
  const std::string& arg = args[i];
  if (arg == name) {
    // With "--name" as the last argument there is no value to take: missing is set and true is
    // still returned, so the caller reports a missing value rather than an unknown option.
    missing = i + 1 >= args.size();
    if (!missing) {
      // Advancing i here makes the caller's loop step past the value, so it is never read as a
      // name.
      value = args[++i];
    }
    return true;
  }
  // The "=" must follow the name directly, so "--indexes" matches neither form; "--index=" gives
  // the empty value, which ParseIndex then refuses.
  if (arg.starts_with(name + "=")) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

std::string ParseIndex(const std::string& value, int& index) {
  const char* end = value.data() + value.size();
  auto [at, error] = std::from_chars(value.data(), end, index);
  // from_chars accepts a leading number, so "2x" parses 2 and stops at the x, failing at != end.
  // "" fails to parse, "0" parses but is below 1, and a number too large for int gives
  // result_out_of_range.
  if (error != std::errc() || at != end || value.empty() || index < 1) {
    return "--index takes a whole number from 1 up, not \"" + value + "\"";
  }
  return "";
}

std::string ParseRadius(const std::string& value, RadiusKind& radius) {
  if (value == "covalent") {
    radius = RadiusKind::Covalent;
  } else if (value == "vdw") {
    radius = RadiusKind::VanDerWaals;
  } else {
    return "--radius takes covalent or vdw, not \"" + value + "\"";
  }
  return "";
}

// Takes one option; false when arg is none this program knows.
bool TakeOption(const std::vector<std::string>& args, std::size_t& i, CommandLine& line) {
  const std::string& arg = args[i];
  std::string value;
  bool missing = false;
  if (arg == "--help") {
    line.help = true;
  } else if (arg == "--version") {
    line.version = true;
  } else if (arg == "--verbose") {
    line.verbose = true;
  } else if (arg == "--heavy-atoms") {
    // Each option that only an import uses also sets importOnly, so the result records that one
    // was given; the chained assignment sets both fields to true.
    line.import.heavyAtomsOnly = line.importOnly = true;
  } else if (arg == "--centre" || arg == "--center") {
    line.import.centre = line.importOnly = true;
  } else if (TakeValue(args, i, "--radius", value, missing)) {
    line.importOnly = true;
    // The error is assigned even when it is empty, so a valid value leaves error as "" and the
    // pass goes on.
    line.error = missing ? "--radius needs a value: covalent or vdw"
                         : ParseRadius(value, line.import.radius);
  } else if (TakeValue(args, i, "--index", value, missing)) {
    line.importOnly = true;
    line.error = missing ? "--index needs a number" : ParseIndex(value, line.index);
  } else {
    return false;
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> names;
  bool namesOnly = false;
  // The pass stops at the first error, so later arguments are not looked at and only the first
  // mistake is reported.
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    // Only the first "--" switches to names; any later "--" is kept as a name.
    if (!namesOnly && args[i] == "--") {
      namesOnly = true;
    } else if (namesOnly || !args[i].starts_with("-") || args[i] == "-") {
      names.push_back(args[i]);
    } else if (!TakeOption(args, i, line)) {
      line.error = "unknown option " + args[i];
    }
  }
  // Help and version return before the names are counted, so {"x", "--version"} gives no error.
  if (line.help || line.version || !line.error.empty()) {
    return line;
  }
  // Exactly two names are needed: the first is the input and the second the output, wherever they
  // stand among the options.
  if (names.size() != 2) {
    line.error = names.size() < 2 ? "two file names are needed: INPUT OUTPUT"
                                  : "more than two file names given";
    return line;
  }
  line.input = names[0];
  line.output = names[1];
  return line;
}

std::string UsageText() {
  return "Usage: zevconv INPUT OUTPUT [options]\n"
         "\n"
         "Converts a molecule between a molecule file (.ZEV, as tebix writes it and\n"
         "vistal reads it) and a chemical file format of Open Babel (xyz, sdf, mol,\n"
         "mol2, pdb, cif, cml and many more), each format chosen by its file's\n"
         "extension. One of the two names is the molecule file: a name ending in .ZEV\n"
         "(in any case), or a name whose last part has no dot, which gets .ZEV added.\n"
         "File names are found without regard to the case of a..z.\n"
         "\n"
         "Import (OUTPUT is the molecule file): coordinates in whole picometres\n"
         "(angstrom times 100, rounded to the nearest), element symbols in upper case\n"
         "(\"CL\"), radii in picometres from the element table. A molecule file holds at\n"
         "most 50 atoms with coordinates from -32768 to 32767 pm; a molecule that does\n"
         "not fit is refused, never cut. Refused too: a file without coordinates\n"
         "(SMILES, InChI) and dummy atoms that name no element.\n"
         "  --radius covalent  the covalent radius (the default)\n"
         "  --radius vdw       the van der Waals radius divided by 1.5 (vistal enlarges\n"
         "                     radii by 1.5, so it shows van der Waals spheres)\n"
         "  --heavy-atoms      leave out the hydrogen atoms\n"
         "  --index N          take molecule N of a file that holds several (default: the\n"
         "                     first; a note says how many there are)\n"
         "  --centre           move the centre of the atoms to the origin first\n"
         "                     (also --center)\n"
         "\n"
         "Export (INPUT is the molecule file): the atoms with coordinates in angstrom,\n"
         "each symbol read as an element (a symbol that is no element is refused),\n"
         "bonds found from the distances.\n"
         "\n"
         "  --verbose          show Open Babel's own warnings on standard error\n"
         "  --help             show this text and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "Options may stand anywhere; a value may also follow an \"=\" (--index=2); after\n"
         "\"--\" every argument is a file name.\n"
         "\n"
         "The output is written whole or not at all: a former file of that name stays as\n"
         "it was until the new one is complete.\n"
         "\n"
         "Exit status: 0 converted; 1 the input could not be converted (the message on\n"
         "standard error says why); 2 the command line is wrong; 3 the output file could\n"
         "not be written.\n";
}

}  // namespace zevconv
