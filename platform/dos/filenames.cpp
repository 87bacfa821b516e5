// A name is tried exactly first. Failing that, the path is walked one component at a time
// from its start: a component that exists as given is taken as it is, otherwise the entries of
// the folder reached so far are searched for one that equals it when a..z are upper-cased on
// both sides (when several do, the smallest in byte order, so the choice does not depend on
// the order the folder lists them in). From the first component without any match on, the
// rest of the name stays as given.
#include "platform/dos/filenames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos/text.h"

namespace dos {

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The entry of folder that matches name ignoring the case of a..z; "" when none does.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return {};
  }
  std::string wanted = UpCase(name);
  std::string best;
  while (const dirent* entry = readdir(dir)) {
    std::string candidate = entry->d_name;
    if (UpCase(candidate) == wanted && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  closedir(dir);
  return best;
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
      matching = !match.empty();
      part = matching ? match : part;
    }
    resolved += part;
    if (i + 1 < parts.size()) {
      resolved += '/';
    }
  }
  return resolved;
}

}  // namespace dos
