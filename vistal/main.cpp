// vistal: shows a molecule file as a sketch or as a lit space-filling model.
#include "platform/dos/program_words.h"
#include "vistal/viewer.h"

namespace {

// Name, version and usage text handed to AnswerProgramWords below.
constexpr dos::ProgramAbout About{
    "vistal", PROGRAM_VERSION,
    "Usage: vistal\n"
    "       vistal --help | --version\n"
    "Load a .ZEV molecule file, turn it, light it and draw it on a 640 x 350, 16-colour\n"
    "screen: as a sketch of element-coloured outlines (S) or as lit, dithered\n"
    "space-filling spheres (K); N starts a new dialogue, E ends. The picture appears in a\n"
    "window, in the terminal itself, or with BGI_SNAPSHOT=prefix as PNG files.\n"
    "Everything is asked in a German dialogue on the console. See the manual page\n"
    "vistal(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  // When AnswerProgramWords returns a value, that value becomes the exit status and the viewer
  // never starts. An empty result lets the dialogue run.
  if (const auto answered = dos::AnswerProgramWords(argc, argv, About)) {
    return *answered;
  }
  // Otherwise the viewer's own result is the exit status.
  return vistal::RunViewer();
}
