// Pictures the tests expect, stored once beside them: a program's snapshot is compared with its
// stored picture pixel for pixel, and a picture that differs is left where a reader finds it.
//
// The stored pictures are made from the program and looked at, one by one, before they are
// committed. To make them again on purpose (after a deliberate change to the drawing), run the
// tests with REMAKE_PICTURES=1: every picture the run compares that differs from its stored
// file is then written over it instead, e.g.
//   REMAKE_PICTURES=1 ctest --test-dir build -R 'VistalPipeTest|CurveplotPipes'
// then run them again without it (cases that share a picture must agree), and look at each
// changed file (git status) before committing it. A missing stored picture is never made
// without that variable: the test fails and leaves the picture it got for a reader.
#pragma once

#include <string>

namespace testing_support {

// Where the pictures of one group of tests are kept and left.
struct PictureFolders {
  std::string stored;     // the expected pictures, NAME.png, in the source tree
  std::string differing;  // a picture that differs: NAME.png as drawn, NAME.txt the summary
};

// What a comparison found.
struct PictureComparison {
  bool same = false;    // same size and the same colour number at every pixel
  std::string summary;  // what differs and where the picture drawn was left, or what was remade
};

// The environment variable that makes CompareWithStoredPicture write the stored pictures anew.
inline constexpr const char* RemakePicturesVariable = "REMAKE_PICTURES";

// Compares the snapshot file (a palette PNG a program wrote) with folders.stored/name.png by
// colour numbers. When they differ, or nothing is stored, the snapshot is copied to
// folders.differing/name.png and the summary (count of differing pixels, their bounding box,
// the first of them) written beside it as name.txt. With REMAKE_PICTURES set and not empty, a
// snapshot that differs becomes the stored picture instead.
PictureComparison CompareWithStoredPicture(const std::string& snapshot, const std::string& name,
                                           const PictureFolders& folders);

}  // namespace testing_support
