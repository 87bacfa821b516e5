// vistal: shows a molecule file as a sketch or as a lit space-filling model.
#include "vistal/viewer.h"

int main() {
  return vistal::RunViewer();
}
