// A printout as a PDF: the dot-matrix printer's pages, drawn as searchable text runs in an
// embedded monospaced font, on a sheet of today's paper.
#pragma once

#include <string>
#include <string_view>

#include "platform/print/printout.h"

namespace print {

// A sheet's size in points (1/72 inch).
struct PaperSize {
  double width = 0;
  double height = 0;
};

// The two sizes a system's paper setting names.
constexpr PaperSize A4Paper = {595.28, 841.89};
constexpr PaperSize LetterPaper = {612, 792};

// The PDF of the printout, one sheet of the given size per printer page; bold and italic
// characters in the bold and oblique faces. The printer's page (its 8-inch line and its
// lines, at least 66) is centred on the sheet within a quarter-inch border, shrunk evenly
// where it does not fit. Empty when the fonts cannot be loaded or the PDF cannot be made.
std::string PrintoutPdf(const Printout& printout, PaperSize paper);

// The PDF of the bytes as the printer would have printed them (LayOutPrintout, PrintoutPdf).
std::string PrinterBytesPdf(std::string_view bytes, PaperSize paper);

}  // namespace print
