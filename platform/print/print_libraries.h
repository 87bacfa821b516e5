// The print system's library and cairo with FreeType, loaded on their first use. Only a job
// for the printer needs them; a program that never prints does not pay at every start for
// loading them and the fifty libraries they bring along (about 7 ms of processor time).
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace print {

// The calls of each library, one list each; a field of the same name holds each call.
#define PRINT_CUPS_CALLS(X)   \
  X(cupsGetNamedDest);        \
  X(cupsServer);              \
  X(ippPort);                 \
  X(cupsEncryption);          \
  X(httpConnect2);            \
  X(httpClose);               \
  X(cupsGetOption);           \
  X(cupsCopyDestInfo);        \
  X(cupsGetDestMediaDefault); \
  X(cupsFreeDestInfo);        \
  X(cupsFreeDests);

#define PRINT_CAIRO_CALLS(X)                \
  X(cairo_ft_font_face_create_for_ft_face); \
  X(cairo_font_face_set_user_data);         \
  X(cairo_font_face_destroy);               \
  X(cairo_pdf_surface_create_for_stream);   \
  X(cairo_pdf_surface_set_metadata);        \
  X(cairo_create);                          \
  X(cairo_font_options_create);             \
  X(cairo_font_options_set_hint_metrics);   \
  X(cairo_font_options_set_hint_style);     \
  X(cairo_set_font_options);                \
  X(cairo_font_options_destroy);            \
  X(cairo_set_font_face);                   \
  X(cairo_set_font_size);                   \
  X(cairo_text_extents);                    \
  X(cairo_set_source_rgb);                  \
  X(cairo_move_to);                         \
  X(cairo_show_text);                       \
  X(cairo_show_page);                       \
  X(cairo_status);                          \
  X(cairo_destroy);                         \
  X(cairo_surface_finish);                  \
  X(cairo_surface_status);                  \
  X(cairo_surface_destroy);

#define PRINT_FREETYPE_CALLS(X) \
  X(FT_Init_FreeType);          \
  X(FT_New_Face);               \
  X(FT_Done_Face);

// The argument is the name declared, which cannot stand in parentheses.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define PRINT_CALL_FIELD(name) decltype(&::name) name = nullptr

// The print system's calls the printer device makes.
struct CupsLibrary {
  PRINT_CUPS_CALLS(PRINT_CALL_FIELD)
};

// The cairo and FreeType calls that draw a printout as a PDF.
struct CairoLibrary {
  PRINT_CAIRO_CALLS(PRINT_CALL_FIELD)
  PRINT_FREETYPE_CALLS(PRINT_CALL_FIELD)
};

#undef PRINT_CALL_FIELD

// The print system's library, loaded on the first call; nullptr when it cannot be loaded.
const CupsLibrary* Cups();

// cairo and FreeType, loaded on the first call; nullptr when either cannot be loaded.
const CairoLibrary* Cairo();

}  // namespace print
