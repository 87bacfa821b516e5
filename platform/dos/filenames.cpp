// A name is tried exactly first. Failing that, the path is walked one component at a time
// from its start: a component that exists as given is taken as it is, otherwise the entries of
// the folder reached so far are searched for one that equals it when a..z are upper-cased on
// both sides (when several do, the one whose spelling agrees with the name's over the longest
// start, then the smallest in byte order, so the choice does not depend on the order the
// folder lists them in). From the first component without any match on, the
// rest of the name stays as given.
// A component that is not UTF-8 is code page 437 text, as typed on a terminal (an umlaut there
// arrives as one byte, 81 hex for a small u umlaut): when it has no match as it stands, it is
// looked for, and a new one is created, in its UTF-8 form, the form of the names around it.
#include "platform/dos/filenames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/console/codepage437.h"
#include "platform/dos/text.h"

namespace dos {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// How many bytes at the start of a and b are equal.
std::size_t CommonStart(const std::string& a, const std::string& b) {
  std::size_t length = 0;
  while (length < a.size() && length < b.size() && a[length] == b[length]) {
    ++length;
  }
  return length;
}

// The entry of folder that matches name ignoring the case of a..z; "" when none does. Where
// several do, the one spelled most like name wins: the longest equal start, then the
// smallest in byte order.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return {};
  }
  std::string wanted = UpCase(name);
  std::string best;
  std::size_t bestStart = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string candidate = entry->d_name;
    if (UpCase(candidate) != wanted) {
      continue;
    }
    std::size_t start = CommonStart(candidate, name);
    if (best.empty() || start > bestStart || (start == bestStart && candidate < best)) {
      best = candidate;
      bestStart = start;
    }
  }
  closedir(dir);
  return best;
}

// Whether text is well-formed UTF-8 (ASCII is).
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = console::Utf8SequenceLength(static_cast<unsigned char>(text[i]));
    if (length == 0 || i + length > text.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

// The UTF-8 form of a code page 437 name; ASCII bytes, control bytes among them, stay.
std::string Cp437ToUtf8(const std::string& text) {
  std::string utf8;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      console::AppendUtf8(utf8, console::Cp437ToUnicode(byte));
    }
  }
  return utf8;
}

// The component of folder that part names: the entry as it stands or matched ignoring the case
// of a..z; "" when none is found.
std::string FindInFolder(const std::string& folder, const std::string& part) {
  return Exists(folder + part) ? part : MatchInFolder(folder, part);
}

std::vector<std::string> SplitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) {
      return parts;
    }
    start = slash + 1;
  }
}

}  // namespace

std::string ResolvePath(std::string_view name) {
  std::string path(name);
  for (char& c : path) {
    c = c == '\\' ? '/' : c;
  }
  if (path.empty() || Exists(path)) {
    return path;
  }
  std::vector<std::string> parts = SplitComponents(path);
  std::string resolved;
  bool matching = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string part = parts[i];
    std::string folder = resolved;
    if (matching && !part.empty() && part != "." && part != ".." && !Exists(folder + part)) {
      std::string match = MatchInFolder(folder, part);
      if (match.empty() && !IsUtf8(part)) {
        part = Cp437ToUtf8(part);
        match = FindInFolder(folder, part);
      }
      matching = !match.empty();
      part = matching ? match : part;
    } else if (!matching && !IsUtf8(part)) {
      part = Cp437ToUtf8(part);
    }
    resolved += part;
    if (i + 1 < parts.size()) {
      resolved += '/';
    }
  }
  return resolved;
}

}  // namespace dos
