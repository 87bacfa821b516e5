// tebix: enter, correct and save the atoms of one molecule.
#include "tebix/dialogue.h"

int main() {
  return tebix::Run();
}
