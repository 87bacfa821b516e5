#include "tebix/listing.h"

namespace tebix {

namespace {

// The text with blanks in front up to width characters (a longer text stays whole).
std::string RightAligned(std::string_view text, std::size_t width) {
  std::string result;
  if (text.size() < width) {
    result.assign(width - text.size(), ' ');
  }
  result += text;
  return result;
}

std::string Number(long value, std::size_t width) {
  return RightAligned(std::to_string(value), width);
}

}  // namespace

std::string ListingLine(unsigned k, const molecule::Atom& atom) {
  std::string line = Number(k, 2) + ". " + RightAligned(molecule::ElementText(atom.element), 2);
  for (long value : {long{atom.x}, long{atom.y}, long{atom.z}, long{atom.radius}}) {
    line += ' ' + Number(value, 4);
  }
  return line;
}

}  // namespace tebix
