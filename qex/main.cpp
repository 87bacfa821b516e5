// qex: copies a Pascal source to the screen, the printer, or a file or device, with the
// language's words in one fixed spelling and marked up for the target.
#include <string>
#include <vector>

#include "qex/command_line.h"
#include "qex/system_platform.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return qex::RunQex(args, qex::SystemPlatform());
}
