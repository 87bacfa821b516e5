// The command line of zevconv: two names and the options, and the usage text.
#pragma once

#include <string>
#include <vector>

#include "zevconv/convert.h"

namespace zevconv {

// What the command line asks for.
struct CommandLine {
  bool help = false;        // --help: the usage text, nothing else
  bool version = false;     // --version: the release, nothing else
  std::string error;        // why the command line is wrong ("" when it is not)
  std::string input;        // the first name, as given
  std::string output;       // the second name, as given
  ImportSettings import;    // --radius, --heavy-atoms, --centre
  int index = 1;            // --index N: the molecule taken from the input (1-based)
  bool importOnly = false;  // an option given that only an import uses
  bool verbose = false;     // --verbose: the library's own messages on standard error
};

// Reads the arguments (the program's name not included). Options may stand anywhere; "--"
// makes every later argument a name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text shown by --help, lines ended by "\n".
std::string UsageText();

}  // namespace zevconv
