// Number answers. A token is validated by hand against the number syntax first, so the
// conversions below only ever see well-formed text.
#include "platform/dos/numbers.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "platform/dos/runerror.h"

namespace dos {

namespace {

// The longest line a number answer may use; the rest of a longer line is discarded.
constexpr std::size_t AnswerLineLength = 4096;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (IsDigit(c)) {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Skips the sign; true when it was a minus.
bool TakeSign(std::string_view& token) {
  bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    token.remove_prefix(1);
  }
  return negative;
}

// Hexadecimal digits as the 32 bits of a value; more than 32 bits is no number (leading zeros
// do not count).
std::optional<std::uint32_t> HexBits(std::string_view digits) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = HexValue(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(value);
}

// Decimal digits with a sign; outside the 32-bit range is no number.
std::optional<std::int32_t> DecimalValue(std::string_view digits, bool negative) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) {
      return std::nullopt;
    }
  }
  value = negative ? -value : value;
  if (value > 2147483647LL) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Digits, then optionally a point and digits (at least one digit in all), then optionally an
// exponent: E or e, a sign and at least one digit.
bool IsRealSyntax(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) {
      ++digits;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    std::size_t exponentStart = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
    }
    if (i == exponentStart) {
      return false;
    }
  }
  return i == text.size();
}

// The C locale, so the decimal point is "." whatever the program's locale says.
locale_t PlainLocale() {
  static locale_t plain = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return plain;
}

// The next line that holds more than blanks and tabs, from its first other byte on; the
// number token is what follows up to the first blank or control byte.
std::string NextAnswerToken() {
  for (;;) {
    std::string line = console::ReadLine(AnswerLineLength);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
      continue;  // an empty or all-blank line: the number comes on a later one
    }
    std::size_t end = start;
    while (end < line.size() && static_cast<unsigned char>(line[end]) > 0x20 && line[end] != 0x7F) {
      ++end;
    }
    return line.substr(start, end - start);
  }
}

}  // namespace

// "+" or "-" alone and "$" without digits are not numbers; neither is a hexadecimal value of
// more than 32 bits. The sign applies to hexadecimal too, in 32-bit arithmetic ("-$1" is -1).
std::optional<std::int32_t> ParseWhole(std::string_view token) {
  bool negative = TakeSign(token);
  if (!token.empty() && token[0] == '$') {
    std::optional<std::uint32_t> bits = HexBits(token.substr(1));
    if (!bits) {
      return std::nullopt;
    }
    std::uint32_t value = negative ? 0u - *bits : *bits;
    return static_cast<std::int32_t>(value);
  }
  return DecimalValue(token, negative);
}

// A value beyond the range of long double is not a number; one too small for it is 0 (or the
// nearest denormal).
std::optional<long double> ParseReal(std::string_view token) {
  std::string_view body = token;
  TakeSign(body);
  if (!IsRealSyntax(body)) {
    return std::nullopt;
  }
  std::string text(token);
  errno = 0;
  long double value = strtold_l(text.c_str(), nullptr, PlainLocale());
  if (errno == ERANGE && std::isinf(value)) {
    return std::nullopt;
  }
  return value;
}

std::int32_t ReadWhole() {
  std::optional<std::int32_t> value = ParseWhole(NextAnswerToken());
  if (!value) {
    RunError(InvalidNumericFormat);
  }
  return *value;
}

long double ReadReal() {
  std::optional<long double> value = ParseReal(NextAnswerToken());
  if (!value) {
    RunError(InvalidNumericFormat);
  }
  return *value;
}

}  // namespace dos
