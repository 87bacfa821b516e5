// The formatter on the real system: console keyboard and screen, source files, and targets
// on the console, the printer spooler, files and devices.
#pragma once

#include "qex/command_line.h"

namespace qex {

// Returns the platform the program runs on.
Platform& SystemPlatform();

}  // namespace qex
