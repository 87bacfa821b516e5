/*
 * Resolves the paper size from system settings. PaperNamed maps a trimmed, lower-cased name to A4
 * or Letter. PaperInFile reads the first non-comment line of a file. SystemPaper tries PAPERSIZE,
 * then the file PAPERCONF names, then /etc/papersize, and falls back to A4.
 */
#include "platform/print/paper.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace print {

std::optional<PaperSize> PaperNamed(std::string_view name) {
  const auto first = name.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  // A non-blank character exists, so the last search succeeds. For " Letter ", first is 1 and the
  // last non-blank is 6, giving substr(1, 6), which is "Letter".
  name = name.substr(first, name.find_last_not_of(" \t\r\n") + 1 - first);
  std::string lower(name);
  for (char& c : lower) {
    // Only ASCII capitals are lowered.
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  if (lower == "a4") {
    return A4Paper;
  }
  if (lower == "letter") {
    return LetterPaper;
  }
  return std::nullopt;
}

namespace {

std::optional<PaperSize> PaperInFile(const char* path) {
  // A missing or unreadable file makes getline fail at once, giving no paper.
  std::ifstream file(path);
  std::string line;
  // The first line that is not a comment holds the name.
  while (std::getline(file, line)) {
    if (!line.empty() && line[0] != '#') {
      return PaperNamed(line);
    }
  }
  return std::nullopt;
}

}  // namespace

PaperSize SystemPaper() {
  if (const char* name = std::getenv("PAPERSIZE"); name != nullptr && *name != '\0') {
    if (auto paper = PaperNamed(name)) {
      return *paper;
    }
  }
  if (const char* conf = std::getenv("PAPERCONF"); conf != nullptr && *conf != '\0') {
    if (auto paper = PaperInFile(conf)) {
      return *paper;
    }
  }
  return PaperInFile("/etc/papersize").value_or(A4Paper);
}

PaperSize PaperOfMedia(int widthHundredthMm, int lengthHundredthMm) {
  // 72 points per inch over 2540 hundredths of a millimetre per inch. A width of 21000 gives about
  // 595.28 points.
  constexpr double PointsPerHundredthMm = 72 / 2540.0;
  return {widthHundredthMm * PointsPerHundredthMm, lengthHundredthMm * PointsPerHundredthMm};
}

}  // namespace print
