// The two command-line words every program answers, whatever else it takes: --help and
// --version. Nothing else on a command line changes what the dialogue programs do.
#pragma once

#include <optional>
#include <string_view>

namespace dos {

// What a program tells about itself.
struct ProgramAbout {
  std::string_view name;     // the program's name, as typed to start it
  std::string_view version;  // its release number
  std::string_view help;     // the --help text: usage lines and a short description, ASCII
};

// When the first command-line word is exactly --help or --version, writes the help text or
// "name version" and a line break to standard output and gives the exit code: 0, or 101 (the
// failed-write error number) when standard output would not take it. Otherwise nothing
// happens and the result is empty: the program runs as it always does.
std::optional<int> AnswerProgramWords(int argc, const char* const* argv, const ProgramAbout& about);

}  // namespace dos
