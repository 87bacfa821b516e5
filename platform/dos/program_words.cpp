#include "platform/dos/program_words.h"

#include <unistd.h>

#include <string>

#include "platform/console/write_all.h"
#include "platform/dos/runerror.h"

namespace dos {

// Only the first word counts, so a file or device named like an option can still be given in
// a later position (qex SRC --help writes to a file of that name, as any other target).
std::optional<int> AnswerProgramWords(int argc, const char* const* argv,
                                      const ProgramAbout& about) {
  if (argc < 2 || argv[1] == nullptr) {
    return std::nullopt;
  }
  const std::string_view word = argv[1];
  std::string text;
  if (word == "--help") {
    text = about.help;
  } else if (word == "--version") {
    text = std::string(about.name) + " " + std::string(about.version) + "\n";
  } else {
    return std::nullopt;
  }
  return WriteAll(STDOUT_FILENO, text.data(), text.size()) ? 0 : DiskWriteError;
}

}  // namespace dos
