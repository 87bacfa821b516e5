// One run of zevconv: the command line in, the texts for standard output and standard error
// and the exit code out. Files are read and written through the platform's file services.
#pragma once

#include <string>
#include <vector>

namespace zevconv {

// Exit codes.
constexpr int Converted = 0;
constexpr int NotConverted = 1;    // the input could not be converted
constexpr int BadCommandLine = 2;  // the command line is wrong
constexpr int NotWritten = 3;      // the output file could not be written

// What one run gave.
struct Outcome {
  int exitCode = Converted;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// Runs the conversion the arguments ask for (the program's name not included); version is
// the release reported by --version.
Outcome Run(const std::vector<std::string>& args, const std::string& version);

// True when the name is the molecule-file side: it ends in ".ZEV" (case ignored), or its last
// part has no dot.
bool IsMoleculeFileName(const std::string& name);

// The name with ".ZEV" added when its last part has no dot.
std::string MoleculeFileName(const std::string& name);

// The format's extension of a name: the lower-cased text after the last dot of its last part.
std::string ExtensionOf(const std::string& name);

}  // namespace zevconv
