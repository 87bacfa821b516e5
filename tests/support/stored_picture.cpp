/*
 * Compares a PNG snapshot with a stored reference picture, colour index by colour index. Mismatch
 * and DifferenceOf turn any difference into a short text. When the remake variable is set, the
 * snapshot replaces the stored picture. Otherwise the snapshot and its summary are copied to the
 * folder for differing pictures.
 */
#include "tests/support/stored_picture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "tests/support/palette_png.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// What differs between two pictures of the same size, in a few words.
std::string DifferenceOf(const PaletteImage& expected, const PaletteImage& actual) {
  long count = 0;
  // The box starts empty (left at width, right at -1), so the first differing pixel sets all four
  // bounds.
  int left = actual.width;
  int top = actual.height;
  int right = -1;
  int bottom = -1;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) == expected.At(x, y)) {
        continue;
      }
      // Only the first differing pixel is described in detail; the others only count and widen the
      // box.
      if (count == 0) {
        first = "; first at (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " +
                std::to_string(expected.At(x, y)) + ", drawn " + std::to_string(actual.At(x, y));
      }
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (count == 0) {
    return "";
  }
  // Reads as, for example, "3 pixels differ, within x 4..6, y 2..2; first at (4, 2): expected 1,
  // drawn 7".
  return std::to_string(count) + " pixels differ, within x " + std::to_string(left) + ".." +
         std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom) +
         first;
}

// Why the snapshot is not the stored picture ("" when it is).
std::string Mismatch(const PaletteImage& expected, const PaletteImage& actual,
                     const std::string& storedPath) {
  if (!expected.ok) {
    return "no stored picture " + storedPath;
  }
  // Pixels are compared only when both sizes match, since At would read past a smaller picture.
  if (expected.width != actual.width || expected.height != actual.height) {
    return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) +
           ", stored " + std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  return DifferenceOf(expected, actual);
}

}  // namespace

PictureComparison CompareWithStoredPicture(const std::string& snapshot, const std::string& name,
                                           const PictureFolders& folders) {
  PictureComparison result;
  const PaletteImage actual = ReadPalettePng(snapshot);
  if (!actual.ok) {
    result.summary = name + ": no snapshot to compare (" + snapshot + ")";
    return result;
  }
  const fs::path stored = fs::path(folders.stored) / (name + ".png");
  const std::string mismatch = Mismatch(ReadPalettePng(stored), actual, stored.string());
  if (mismatch.empty()) {
    result.same = true;
    return result;
  }
  // A set, non-empty variable makes a mismatch count as the same, provided the copy over the
  // stored picture succeeds.
  const char* remake = std::getenv(RemakePicturesVariable);
  if (remake != nullptr && *remake != '\0') {
    std::error_code error;
    fs::create_directories(folders.stored, error);
    fs::copy_file(snapshot, stored, fs::copy_options::overwrite_existing, error);
    result.same = !error;
    result.summary = name + (error ? ": could not remake " : ": remade ") + stored.string();
    std::cerr << result.summary << " (" << mismatch << "); look at it before committing it\n";
    return result;
  }
  // A failing comparison leaves the drawn picture and the summary text side by side under the same
  // name, for inspection.
  const fs::path leftPicture = fs::path(folders.differing) / (name + ".png");
  const fs::path leftSummary = fs::path(folders.differing) / (name + ".txt");
  std::error_code error;
  fs::create_directories(folders.differing, error);
  fs::copy_file(snapshot, leftPicture, fs::copy_options::overwrite_existing, error);
  std::ofstream(leftSummary) << mismatch << "\n";
  result.summary = name + ": " + mismatch + "\n  the picture drawn: " + leftPicture.string() +
                   "\n  if it is right, remake the stored one with " + RemakePicturesVariable +
                   "=1 and look at it";
  return result;
}

}  // namespace testing_support
