/*
 * Renders a laid-out Printout to PDF bytes using cairo and FreeType calls obtained through
 * Cairo(). PrintoutPdf loads all four font faces first and draws only if every one loaded. It then
 * measures one character's advance, scales the printer page to fit inside the sheet's border,
 * places each run by column and line, and ends each page with cairo_show_page. The output collects
 * in a string through the Append stream callback, and an error status on the context or the
 * finished surface empties it. Each FreeType face is released by its user-data callback when cairo
 * drops the font face that holds it.
 */
#include "platform/print/pdf_printout.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/print/print_libraries.h"

namespace print {

namespace {

constexpr double PointsPerInch = 72;
// A quarter inch, 18 points, kept clear at the sheet's edges.
constexpr double Border = PointsPerInch / 4;
constexpr double LinePoints = PointsPerInch / LinesPerInch;
// The baseline's depth within a line, as a share of the line's height.
constexpr double BaselineShare = 0.78;
// The shortest page laid out, in lines: 11 inches.
constexpr int ShortestPage = 66;

constexpr const char* FontFolder = "/usr/share/fonts/truetype/dejavu/";
// Regular, bold, oblique, bold oblique: indexed by bold + 2 * italic.
constexpr std::array<const char*, 4> FontFiles = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                                  "DejaVuSansMono-Oblique.ttf",
                                                  "DejaVuSansMono-BoldOblique.ttf"};

// Only its address identifies the face's user data; its value is never read.
const cairo_user_data_key_t FaceKey{};

// FreeType is initialised once per process under call_once. A failed init leaves nullptr, and
// every later call returns that nullptr without retrying.
FT_Library FreeType(const CairoLibrary& lib) {
  static std::once_flag once;
  static FT_Library library = nullptr;
  std::call_once(once, [&lib] {
    if (lib.FT_Init_FreeType(&library) != 0) {
      library = nullptr;
    }
  });
  return library;
}

// Destroy callback attached to the cairo face's user data: it frees the FreeType face once cairo
// no longer needs the font face.
void DoneFace(void* face) {
  Cairo()->FT_Done_Face(static_cast<FT_Face>(face));
}

// One face of the font, loaded from its file; nullptr when it cannot be loaded.
cairo_font_face_t* LoadFace(const CairoLibrary& lib, const char* file) {
  FT_Library library = FreeType(lib);
  FT_Face face = nullptr;
  if (library == nullptr ||
      lib.FT_New_Face(library, (std::string(FontFolder) + file).c_str(), 0, &face) != 0) {
    return nullptr;
  }
  cairo_font_face_t* cairoFace = lib.cairo_ft_font_face_create_for_ft_face(face, 0);
  // Attaching the FreeType face ties its lifetime to the cairo face. If attaching fails, no
  // callback is set, so both are released here directly.
  if (lib.cairo_font_face_set_user_data(cairoFace, &FaceKey, face, DoneFace) !=
      CAIRO_STATUS_SUCCESS) {
    lib.cairo_font_face_destroy(cairoFace);
    lib.FT_Done_Face(face);
    return nullptr;
  }
  return cairoFace;
}

// Stream callback for the PDF surface. The closure is the string being built, each chunk is
// appended in order, and success is always reported.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string PrintoutPdf(const Printout& printout, PaperSize paper) {
  const CairoLibrary* library = Cairo();
  if (library == nullptr) {
    return {};
  }
  const CairoLibrary& lib = *library;
  // Value-initialised to nullptr so that the cleanup at the end skips faces that failed to load.
  std::array<cairo_font_face_t*, 4> faces{};
  bool loaded = true;
  // Every face is attempted even after one fails, and loaded ends false if any face is missing.
  for (std::size_t i = 0; i < faces.size(); ++i) {
    faces[i] = LoadFace(lib, FontFiles[i]);
    loaded = loaded && faces[i] != nullptr;
  }
  std::string pdf;
  if (loaded) {
    cairo_surface_t* surface =
        lib.cairo_pdf_surface_create_for_stream(Append, &pdf, paper.width, paper.height);
    lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "PRN");
    cairo_t* cr = lib.cairo_create(surface);
    cairo_font_options_t* options = lib.cairo_font_options_create();
    lib.cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    lib.cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    lib.cairo_set_font_options(cr, options);
    lib.cairo_font_options_destroy(options);

    // The em share of one character's advance (the same in every face of a monospaced font).
    lib.cairo_set_font_face(cr, faces[0]);
    lib.cairo_set_font_size(cr, 1000);
    cairo_text_extents_t extents;
    lib.cairo_text_extents(cr, "M", &extents);
    // At size 1000, the advance of "M" divided by 1000 is the advance per em; an advance of 602
    // gives 0.602. When the measured advance is not positive, 0.6 is used.
    const double advance = extents.x_advance > 0 ? extents.x_advance / 1000 : 0.6;

    // The page is at least LineUnits wide and as wide as its widest run, converted to points. Its
    // depth is deepestLine + 1 lines, held between ShortestPage and FormLines.
    const double width = std::max(LineUnits, printout.widestUnits) * PointsPerInch / UnitsPerInch;
    const int lines = std::clamp(printout.deepestLine + 1, ShortestPage, FormLines);
    const double height = lines * LinePoints;
    // One scale for both axes keeps characters undistorted and never enlarges. A page 576 points
    // wide on A4 has 559.28 points inside the border, giving about 0.971.
    const double scale =
        std::min({1.0, (paper.width - 2 * Border) / width, (paper.height - 2 * Border) / height});
    const double left = (paper.width - width * scale) / 2;
    const double top = Border;
    lib.cairo_set_source_rgb(cr, 0, 0, 0);
    // An empty printout still yields one blank page.
    const std::size_t pageCount = std::max<std::size_t>(printout.pages.size(), 1);
    for (std::size_t p = 0; p < pageCount; ++p) {
      if (p < printout.pages.size()) {
        for (const PrintRun& run : printout.pages[p].runs) {
          const double pitch = run.pitch * PointsPerInch / UnitsPerInch;
          lib.cairo_set_font_face(cr, faces[(run.bold ? 1 : 0) + (run.italic ? 2 : 0)]);
          // The size is chosen so that size * advance equals scale * pitch. A pitch of 7.2 points
          // with an advance of 0.6 gives size 12 at scale 1.
          lib.cairo_set_font_size(cr, scale * pitch / advance);
          lib.cairo_move_to(cr, left + scale * run.x * PointsPerInch / UnitsPerInch,
                            top + scale * (run.line + BaselineShare) * LinePoints);
          lib.cairo_show_text(cr, run.text.c_str());
        }
      }
      lib.cairo_show_page(cr);
    }
    // Status is read before the context is destroyed. The surface is finished so that the stream
    // holds the whole PDF before its status is checked. A failure in either step empties pdf.
    const bool drawn = lib.cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    lib.cairo_destroy(cr);
    lib.cairo_surface_finish(surface);
    const bool finished = lib.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    lib.cairo_surface_destroy(surface);
    if (!drawn || !finished) {
      pdf.clear();
    }
  }
  // Runs whether or not drawing happened, releasing every face that loaded.
  for (cairo_font_face_t* face : faces) {
    if (face != nullptr) {
      lib.cairo_font_face_destroy(face);
    }
  }
  return pdf;
}

std::string PrinterBytesPdf(std::string_view bytes, PaperSize paper) {
  return PrintoutPdf(LayOutPrintout(bytes), paper);
}

}  // namespace print
