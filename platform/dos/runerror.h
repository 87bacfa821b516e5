// The fatal error report (platform/exit/exit.h) and the error numbers of failed file
// operations.
#pragma once

#include "platform/exit/exit.h"

namespace dos {

// Maps an errno value from opening or reading a file to the error number of the report
// (ENOENT for a missing folder on the way gives PathNotFound; name is the path tried).
int ErrorNumberFor(int errnoValue, const char* name);

}  // namespace dos
