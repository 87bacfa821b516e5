#include "platform/graph/display.h"

namespace graph {

std::unique_ptr<Display> OpenTerminalDisplay() {
  return nullptr;
}

}  // namespace graph
