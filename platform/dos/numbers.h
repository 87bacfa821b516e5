// Number answers: a line from the console holding a whole or a real number.
//
// Blanks, tabs and empty lines before the number are skipped, the number ends at the first
// blank or control character, the rest of the line is discarded. A whole number is an
// optional sign and decimal digits, or "$" and hexadecimal digits, read as a 32-bit integer
// (callers store its low 16 bits). A real is an optional sign, digits with an optional
// decimal point, and an optional exponent introduced by E or e; no decimal comma.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dos {

// The value of a whole-number token (no blanks around it), or nothing when it is not one.
std::optional<std::int32_t> ParseWhole(std::string_view token);

// The value of a real-number token, rounded correctly to long double, or nothing.
std::optional<long double> ParseReal(std::string_view token);

// Reads a whole-number answer from the console; not a number: fatal error 106.
std::int32_t ReadWhole();

// Reads a real-number answer from the console; not a number: fatal error 106.
long double ReadReal();

}  // namespace dos
