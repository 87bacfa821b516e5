#include "platform/graph/backends/snapshot/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "platform/graph/palette.h"

namespace graph {
namespace {

constexpr int BitDepth = 8;

// Every mode filled the same 4:3 monitor, so a pixel is (4 / width) wide and (3 / height)
// high: the pHYs chunk (pixels per unit along x and y, the unit left open) says so as
// 3 * width to 4 * height, in lowest terms (48:35 for 640 x 350, 1:1 for 640 x 480).
void FourToThreeAspect(const FrameBuffer& buffer, std::uint32_t& perUnitX,
                       std::uint32_t& perUnitY) {
  const std::uint32_t x = 3u * static_cast<std::uint32_t>(std::max(buffer.width, 1));
  const std::uint32_t y = 4u * static_cast<std::uint32_t>(std::max(buffer.height, 1));
  const std::uint32_t common = std::gcd(x, y);
  perUnitX = x / common;
  perUnitY = y / common;
}

// libpng reports its errors by a long jump back to WriteRows; its message is kept here.
void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The libpng calls, kept free of objects with destructors because of the long jump.
bool WriteRows(std::FILE* file, const FrameBuffer& buffer, const png_color* palette,
               std::string* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (png == nullptr) {
    *error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(buffer.width),
               static_cast<png_uint_32>(buffer.height), BitDepth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, PaletteSize);
  std::uint32_t perUnitX = 0;
  std::uint32_t perUnitY = 0;
  FourToThreeAspect(buffer, perUnitX, perUnitY);
  png_set_pHYs(png, info, perUnitX, perUnitY, PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int row = 0; row < buffer.height; ++row) {
    png_write_row(png, buffer.pixels + static_cast<std::size_t>(row) * buffer.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePalettePng(const std::string& path, const FrameBuffer& buffer, std::string& error) {
  std::array<png_color, PaletteSize> palette{};
  for (int i = 0; i < PaletteSize; ++i) {
    palette[i] = {StandardPalette[i].red, StandardPalette[i].green, StandardPalette[i].blue};
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  bool written = WriteRows(file, buffer, palette.data(), &error);
  if (std::fflush(file) != 0 && written) {
    error = std::strerror(errno);
    written = false;
  }
  if (std::fclose(file) != 0 && written) {
    error = std::strerror(errno);
    written = false;
  }
  if (!written) {
    std::remove(path.c_str());  // no empty or partial picture left behind
  }
  return written;
}

}  // namespace graph
