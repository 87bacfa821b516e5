// The system's paper setting: the size a print job takes when its destination names none.
#pragma once

#include <optional>
#include <string_view>

#include "platform/print/pdf_printout.h"

namespace print {

// The size a paper name stands for ("a4", "letter", without regard to case; blanks and a
// line break around it are ignored); none for another name.
std::optional<PaperSize> PaperNamed(std::string_view name);

// The system's paper: PAPERSIZE, else the file PAPERCONF names, else /etc/papersize; A4 when
// none of them names A4 or Letter.
PaperSize SystemPaper();

// A destination's media size in hundredths of a millimetre, as the print system gives it.
PaperSize PaperOfMedia(int widthHundredthMm, int lengthHundredthMm);

}  // namespace print
