// Number answers. A token is validated by hand against the number syntax first, so the
// conversions below only ever see well-formed text.
#include "platform/dos/numbers.h"

#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "platform/dos/runerror.h"

namespace dos {

namespace {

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

// Powers of ten beyond any real's range: an exponent or a shift is held there.
constexpr std::int64_t FarBeyond = 1000000000000000LL;

void Bound(std::int64_t& value) {
  value = std::clamp(value, -FarBeyond, FarBeyond);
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

// A token is taken in parts: sign, "$" and hexadecimal digits, or the whole part, the
// fraction and the exponent. What is kept of each keeps both readings: whole digits beyond
// the kept ones (too many for a whole number already) count as powers of ten, zeros between
// the point and the first digit count as negative powers, a digit not 0 among those dropped
// leaves a 1 behind the last kept digit, which rounds the same way.
void NumberToken::Take(char c) {
  if (broken_) {
    return;
  }
  const bool digit = IsDigit(c);
  switch (part_) {
    case Part::Start:
      if (c == '+' || c == '-') {
        sign_ = c;
        part_ = Part::Sign;
        return;
      }
      [[fallthrough]];
    case Part::Sign:
      if (c == '$') {
        part_ = Part::Hex;
        return;
      }
      part_ = Part::Whole;
      [[fallthrough]];
    case Part::Whole:
      if (c == '.') {
        point_ = true;
        part_ = Part::Fraction;
        return;
      }
      [[fallthrough]];
    case Part::Fraction:
      if (digit) {
        AddDigit(c);
        return;
      }
      if (c == 'e' || c == 'E') {
        part_ = Part::ExponentStart;
        return;
      }
      broken_ = true;
      return;
    case Part::Hex:
      if (HexValue(c) < 0) {
        broken_ = true;
      } else if (digits_.empty() && c == '0') {
        zeroSeen_ = true;
      } else if (digits_.size() <= 8) {
        digits_ += c;  // a ninth digit is kept: too many for 32 bits either way
      }
      return;
    case Part::ExponentStart:
      if (c == '+' || c == '-') {
        exponentSign_ = c;
        part_ = Part::ExponentSign;
        return;
      }
      [[fallthrough]];
    case Part::ExponentSign:
    case Part::Exponent:
      if (!digit) {
        broken_ = true;
        return;
      }
      part_ = Part::Exponent;
      exponentDigit_ = true;
      exponent_ = exponent_ * 10 + (c - '0');
      Bound(exponent_);
      return;
  }
}

void NumberToken::AddDigit(char c) {
  if (part_ == Part::Whole) {
    if (digits_.empty() && c == '0') {
      zeroSeen_ = true;
    } else if (digits_.size() < KeptDigits) {
      digits_ += c;
      ++wholeDigits_;
    } else {
      ++shift_;
      Bound(shift_);
      sticky_ = sticky_ || c != '0';
    }
    return;
  }
  fractionDigit_ = true;
  if (c == '0') {
    if (digits_.empty()) {
      --shift_;  // a zero before the first digit: one more negative power of ten
      Bound(shift_);
    } else {
      pendingZeros_ = std::min(pendingZeros_ + 1, FarBeyond);
    }
    return;
  }
  if (sticky_ || digits_.size() + static_cast<std::size_t>(pendingZeros_) + 1 > KeptDigits) {
    // Past the kept digits: their room is filled with the zeros before this digit, so the
    // 1 left behind stands beyond every digit that counts.
    const std::size_t room = KeptDigits - std::min(KeptDigits, digits_.size());
    digits_.append(std::min(room, static_cast<std::size_t>(pendingZeros_)), '0');
    sticky_ = true;
  } else {
    digits_.append(static_cast<std::size_t>(pendingZeros_), '0');
    digits_ += c;
  }
  pendingZeros_ = 0;
}

std::string NumberToken::Text() const {
  if (broken_) {
    return "x";
  }
  std::string text;
  if (sign_ != 0) {
    text += sign_;
  }
  if (part_ == Part::Start || part_ == Part::Sign) {
    return text;
  }
  if (part_ == Part::Hex) {
    return text + "$" + (digits_.empty() && zeroSeen_ ? "0" : "") + digits_;
  }
  if (wholeDigits_ > 0) {
    text += digits_.substr(0, wholeDigits_);
  } else if (zeroSeen_) {
    text += '0';
  }
  if (point_ || sticky_) {
    std::string fraction = digits_.substr(wholeDigits_) + (sticky_ ? "1" : "");
    text += "." + (fraction.empty() && fractionDigit_ ? std::string("0") : fraction);
  }
  if (part_ == Part::ExponentStart || part_ == Part::ExponentSign) {
    text += 'e';  // an exponent without digits: still no number
    if (exponentSign_ != 0) {
      text += exponentSign_;
    }
  } else if (exponentDigit_ || shift_ != 0) {
    std::int64_t exponent = exponentSign_ == '-' ? -exponent_ : exponent_;
    text += "e" + std::to_string(exponent + shift_);
  }
  return text;
}

// Blanks and tabs before the token are skipped, an empty or all-blank line waits for the
// next one; the token ends at the first blank or control byte.
std::string ReadAnswerToken() {
  for (;;) {
    NumberToken token;
    bool started = false;
    bool ended = false;
    console::ReadLinePieces([&](std::string_view piece) {
      for (std::size_t i = 0; i < piece.size() && !ended; ++i) {
        const char c = piece[i];
        if (!started && (c == ' ' || c == '\t')) {
          continue;
        }
        started = true;
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
          ended = true;
        } else {
          token.Take(c);
        }
      }
    });
    if (started) {
      return token.Text();
    }
  }
}

std::int32_t ReadWhole() {
  std::optional<std::int32_t> value = ParseWhole(ReadAnswerToken());
  if (!value) {
    RunError(InvalidNumericFormat);
  }
  return *value;
}

long double ReadReal() {
  std::optional<long double> value = ParseReal(ReadAnswerToken());
  if (!value) {
    RunError(InvalidNumericFormat);
  }
  return *value;
}

}  // namespace dos
