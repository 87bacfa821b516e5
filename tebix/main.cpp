// tebix: enter, correct and save the atoms of one molecule.
#include "platform/dos/program_words.h"
#include "tebix/dialogue.h"

namespace {

// Starts the molecule dialogue. The command line first goes to AnswerProgramWords with About's
// name, version and help text; when that returns an exit code, main ends with it, and otherwise
// tebix::Run gives the exit code.
constexpr dos::ProgramAbout About{
    "tebix", PROGRAM_VERSION,
    "Usage: tebix\n"
    "       tebix --help | --version\n"
    "Type in, list and correct the atoms of one molecule (element, x, y, z\n"
    "and radius in picometres) and save it as a .ZEV molecule file.\n"
    "Everything is asked in a German dialogue on the console; the answers\n"
    "can also come through a pipe. See the manual page tebix(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = dos::AnswerProgramWords(argc, argv, About)) {
    return *answered;
  }
  return tebix::Run();
}
