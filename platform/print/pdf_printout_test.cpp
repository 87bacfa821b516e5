/*
 * Checks the PDF end to end by running poppler's command-line tools on it: pdftotext for the text
 * and page breaks, pdffonts for the embedded faces, and pdfinfo for page size and count. When a
 * tool yields nothing, Poppler returns empty and the checks needing it are skipped or passed over,
 * but the PDF header is always asserted. The last test covers paper names and media conversion.
 */
#include "platform/print/pdf_printout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/print/paper.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace print {
namespace {

// The output of a poppler tool on the PDF; empty when the tool is missing.
std::string Poppler(const std::string& pdf, const std::string& command,
                    const std::string& after = "") {
  // The PDF is written to a file in a temporary folder and the tool is run through a shell, with
  // the path single-quoted and stderr discarded. stdout is read in 4096-byte chunks until end of
  // file.
  const testing_support::TempDir folder;
  const std::string path = folder.In("printout.pdf");
  testing_support::WriteFileBytes(path, pdf);
  std::string out;
  if (FILE* pipe = popen((command + " '" + path + "'" + after + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      out.append(buffer, got);
    }
    pclose(pipe);
  }
  return out;
}

TEST(PdfPrintout, TextStaysTextInItsFacesOnePagePerForm) {
  const std::string bytes =
      "\r\n  \x1B"
      "Eprogram\x1B"
      "F \x1B"
      "4{Gr\x81\xE1"
      "e}\x1B"
      "5\r\n\r\f"
      "\x1B"
      "E\x1B"
      "4x\r\f";
  const std::string pdf = PrinterBytesPdf(bytes, A4Paper);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const std::string text = Poppler(pdf, "pdftotext -layout -enc UTF-8", " -");
  // Empty output is taken to mean the tool is missing, so the test is skipped rather than failed.
  if (text.empty()) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  // The text tool drops the blank lines and columns left of the page's text.
  EXPECT_EQ(text,
            "program {Gr\xC3\xBC\xC3\x9F"
            "e}\n\fx\n\f");
  const std::string fonts = Poppler(pdf, "pdffonts");
  for (const char* face : {"DejaVuSansMono ", "DejaVuSansMono-Bold ", "DejaVuSansMono-Oblique ",
                           "DejaVuSansMono-BoldOblique "}) {
    EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;
  }
  // Both sheet sizes must come through exactly as the PaperSize passed in.
  EXPECT_NE(Poppler(pdf, "pdfinfo").find("595.28 x 841.89 pts (A4)"), std::string::npos);
  EXPECT_NE(Poppler(PrinterBytesPdf("x", LetterPaper), "pdfinfo").find("612 x 792 pts (letter)"),
            std::string::npos);
}

TEST(PdfPrintout, AnEmptyJobIsOneBlankSheet) {
  const std::string pdf = PrinterBytesPdf("", A4Paper);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const std::string info = Poppler(pdf, "pdfinfo");
  // The page count is checked only when pdfinfo produced output.
  if (!info.empty()) {
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  }
}

TEST(Paper, NamesOfTheSystemSetting) {
  EXPECT_EQ(PaperNamed("a4\n")->width, A4Paper.width);
  EXPECT_EQ(PaperNamed(" Letter ")->height, LetterPaper.height);
  EXPECT_FALSE(PaperNamed("legal").has_value());
  EXPECT_FALSE(PaperNamed("").has_value());
  // 21000 x 29700 hundredths of a millimetre is 210 x 297 mm, which must land within 0.01 point of
  // A4Paper.
  const PaperSize a4 = PaperOfMedia(21000, 29700);
  EXPECT_NEAR(a4.width, A4Paper.width, 0.01);
  EXPECT_NEAR(a4.height, A4Paper.height, 0.01);
}

}  // namespace
}  // namespace print
