// curveplot: draws a smooth curve through nine data points, optionally smoothed first.
#include "curveplot/flow.h"
#include "platform/dos/program_words.h"

namespace {

// Program name, version and help text passed to the shared handling of the program's words.
constexpr dos::ProgramAbout About{
    "curveplot", PROGRAM_VERSION,
    "Usage: curveplot\n"
    "       curveplot --help | --version\n"
    "Plot a smooth Akima curve through nine built-in points on a 640 x 480 screen,\n"
    "optionally after smoothing them with a weighted moving average (exponent P, window\n"
    "width M). The picture appears in a window, in the terminal itself, or with\n"
    "BGI_SNAPSHOT=prefix as PNG files. Everything is asked in a German dialogue on the\n"
    "console. See the manual page curveplot(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  // When the shared handler returns a value, that value is the exit code and the plotter never
  // starts.
  if (const auto answered = dos::AnswerProgramWords(argc, argv, About)) {
    return *answered;
  }
  // Otherwise the exit code of the repeated passes ends the program.
  return curveplot::RunCurvePlot();
}
