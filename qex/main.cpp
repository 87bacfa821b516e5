// qex: copies a Pascal source to the screen, the printer, or a file or device, with the
// language's words in one fixed spelling and marked up for the target.
#include <string>
#include <vector>

#include "platform/dos/program_words.h"
#include "qex/command_line.h"
#include "qex/system_platform.h"

namespace {

constexpr dos::ProgramAbout About{
    "qex", PROGRAM_VERSION,
    "Usage: qex <von> [<nach>] [<wie>] [<schalter>]\n"
    "       qex --help | --version\n"
    "Copy a Pascal source to the screen, the printer or a file, every keyword in one\n"
    "spelling and marked up for the target.\n"
    "  von       the source file ('.PAS' is added to a name without a dot)\n"
    "  nach      CON (the screen, default), PRN (the printer) or a file or device\n"
    "  wie       CON, PRN, NECP6, NORTON, or any other word for plain text\n"
    "  schalter  only as the fourth word: -A append, -C no keyword conversion,\n"
    "            -P no final page feed\n"
    "Without parameters qex shows its own (German) usage screen. See the manual page\n"
    "qex(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = dos::AnswerProgramWords(argc, argv, About)) {
    return *answered;
  }
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return qex::RunQex(args, qex::SystemPlatform());
}
