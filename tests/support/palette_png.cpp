/*
 * Reads a PNG with libpng into a PaletteImage, accepting only an 8-bit palette image.
 * ReadPalettePng opens and closes the file, and ReadInto fills in the size, the palette, the
 * optional pHYs aspect and the raw index rows.
 */
#include "tests/support/palette_png.h"

#include <png.h>

#include <cstdio>

namespace testing_support {
namespace {

bool ReadInto(std::FILE* file, PaletteImage* image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports a read error by jumping back to this setjmp, so a corrupt file also ends up
  // freeing the structures and returning false.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  int unit = PNG_RESOLUTION_UNKNOWN;
  if (png_get_pHYs(png, info, &image->pixelsPerUnitX, &image->pixelsPerUnitY, &unit) != 0) {
    image->unitIsMetre = unit == PNG_RESOLUTION_METER;
  }
  for (int i = 0; i < count; ++i) {
    // Entries are packed as 0xRRGGBB; red 0x12, green 0x34 and blue 0x56 give 0x123456.
    image->palette.push_back((colours[i].red << 16) | (colours[i].green << 8) | colours[i].blue);
  }
  image->pixels.resize(static_cast<std::size_t>(image->width) * image->height);
  for (int row = 0; row < image->height; ++row) {
    // At 8 bits per palette pixel a row is exactly width bytes, so each row is read straight into
    // its place in the pixel vector.
    png_read_row(png, image->pixels.data() + static_cast<std::size_t>(row) * image->width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PaletteImage ReadPalettePng(const std::string& path) {
  PaletteImage image;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return image;
  }
  image.ok = ReadInto(file, &image);
  std::fclose(file);
  return image;
}

}  // namespace testing_support
