/*
 * Reads a palette PNG into a Snapshot: ReadSnapshot opens the file and creates libpng's read and
 * info structures, then ReadRows checks the header and copies each row's palette indices into
 * pixels. A libpng read error jumps back to ReadRows' setjmp, which returns false, and
 * ReadSnapshot still frees the structures and closes the file.
 */
#include "tests/vistal/snapshot_image.h"

#include <png.h>

#include <cstdio>

namespace vistal_test {

namespace {

// Fills the snapshot from an open PNG; false when it is not an 8-bit palette image.
bool ReadRows(png_structp png, png_infop info, Snapshot& snapshot) {
  // libpng longjmps here on a read error, so rows read before the failure may already be in
  // pixels.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    return false;
  }
  snapshot.width = static_cast<int>(png_get_image_width(png, info));
  snapshot.height = static_cast<int>(png_get_image_height(png, info));
  // With 8-bit palette pixels each pixel is one byte, so a 640x350 picture takes 224000 bytes.
  snapshot.pixels.resize(static_cast<std::size_t>(snapshot.width) * snapshot.height);
  for (int y = 0; y < snapshot.height; ++y) {
    png_read_row(png, snapshot.pixels.data() + static_cast<std::size_t>(y) * snapshot.width,
                 nullptr);
  }
  return true;
}

}  // namespace

Snapshot ReadSnapshot(const std::string& path) {
  Snapshot snapshot;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return snapshot;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info != nullptr) {
    png_init_io(png, file);
    snapshot.ok = ReadRows(png, info, snapshot);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return snapshot;
}

}  // namespace vistal_test
