// zevconv: converts molecules between molecule files and the field's chemical file formats.
#include <cstdio>
#include <string>
#include <vector>

#include "zevconv/run.h"

int main(int argc, char** argv) {
  const zevconv::Outcome outcome =
      zevconv::Run(std::vector<std::string>(argv + 1, argv + argc), PROGRAM_VERSION);
  std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
  std::fwrite(outcome.err.data(), 1, outcome.err.size(), stderr);
  return std::fflush(stdout) == 0 ? outcome.exitCode : zevconv::NotWritten;
}
