// File names as the old file system took them: case of a..z ignored, "\" a path separator.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The path to open for a name typed by the user. "\" is taken as "/". When the name does not
// exist exactly, each component is matched in turn against the entries of its folder without
// regard to the case of a..z; the first component without a match, and all after it, stay as
// given (so a new file is created with the name as typed). A component that is not UTF-8 is
// taken as code page 437 and, where it has no match as it stands, used in its UTF-8 form.
std::string ResolvePath(std::string_view name);

}  // namespace dos
