// Number answers: a line from the console holding a whole or a real number.
//
// Blanks, tabs and empty lines before the number are skipped, the number ends at the first
// blank or control character, the rest of the line is discarded. A whole number is an
// optional sign and decimal digits, or "$" and hexadecimal digits, read as a 32-bit integer
// (callers store its low 16 bits). A real is an optional sign, digits with an optional
// decimal point, and an optional exponent introduced by E or e; no decimal comma.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// The value of a whole-number token (no blanks around it), or nothing when it is not one.
std::optional<std::int32_t> ParseWhole(std::string_view token);

// The value of a real-number token, rounded correctly to long double, or nothing.
std::optional<long double> ParseReal(std::string_view token);

// A number token collected byte by byte in bounded memory, however long: leading zeros, the
// digits beyond what decides the value and zeros ending a fraction are not kept. Its Text()
// reads, as a whole number and as a real, exactly as the whole token would.
class NumberToken {
 public:
  // Significant digits kept: more than a long double's correct rounding can need.
  static constexpr std::size_t KeptDigits = 12000;

  // Adds the next byte of the token.
  void Take(char c);

  // A token of at most about KeptDigits bytes that reads as the bytes taken do.
  std::string Text() const;

 private:
  enum class Part { Start, Sign, Hex, Whole, Fraction, ExponentStart, ExponentSign, Exponent };
  void AddDigit(char c);

  Part part_ = Part::Start;
  bool broken_ = false;            // fits neither reading any more
  char sign_ = 0;                  // '+', '-' or none
  std::string digits_;             // significant digits, the first not '0' (the whole part's,
                                   // then the fraction's); hexadecimal digits after "$"
  std::size_t wholeDigits_ = 0;    // how many digits_ belong to the whole part
  bool zeroSeen_ = false;          // a leading zero was dropped (a digit was there)
  bool point_ = false;             // a decimal point came
  bool fractionDigit_ = false;     // a digit came after it
  std::int64_t shift_ = 0;         // powers of ten to apply: whole digits not kept count
                                   // up, zeros opening a fraction down
  std::int64_t pendingZeros_ = 0;  // zeros in the fraction not (yet) followed by a digit
  bool sticky_ = false;            // a digit not 0 was not kept
  char exponentSign_ = 0;          // '+', '-' or none
  bool exponentDigit_ = false;     // a digit of the exponent came
  std::int64_t exponent_ = 0;      // its value, held at a bound far beyond any real's range
};

// The token of the next number answer: the next line that holds more than blanks and tabs,
// from its first other byte up to the first blank or control byte; the rest of the line is
// discarded as it comes. Lines of any length take bounded memory.
std::string ReadAnswerToken();

// Reads a whole-number answer from the console; not a number: fatal error 106.
std::int32_t ReadWhole();

// Reads a real-number answer from the console; not a number: fatal error 106.
long double ReadReal();

}  // namespace dos
