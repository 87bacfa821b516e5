#include "platform/dos/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "platform/console/devices.h"
#include "platform/dos/runerror.h"
#include "tests/support/console_fakes.h"

namespace dos {
namespace {

TEST(Numbers, WholeNumberTokens) {
  struct Case {
    const char* token;
    std::optional<std::int32_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"+42", 42},
      {"-42", -42},
      {"007", 7},
      {"40000", 40000},  // the caller keeps the low 16 bits
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},  // beyond 32 bits
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$1F", 31},
      {"$ff", 255},
      {"-$10", -16},
      {"$FFFFFFFF", -1},  // 32 bits as they are
      {"$80000000", INT32_MIN},
      {"$000000001", 1},             // leading zeros do not count
      {"$100000000", std::nullopt},  // more than 32 bits
      {"$", std::nullopt},
      {"$G", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWhole(c.token), c.value) << c.token;
  }
}

TEST(Numbers, RealNumberTokens) {
  struct Case {
    const char* token;
    std::optional<long double> value;
  };
  const Case cases[] = {
      {"1.5", 1.5L},
      {"-2", -2.0L},
      {"+.5", 0.5L},
      {".5", 0.5L},
      {"5.", 5.0L},
      {"3E2", 300.0L},
      {"1e-3", 1e-3L},
      {"-2.5e+1", -25.0L},
      {"0,5", std::nullopt},  // no decimal comma
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1.2.3", std::nullopt},
      {"$10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e99999", std::nullopt},  // beyond the range
      {"1e-99999", 0.0L},         // too small: 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseReal(c.token), c.value) << c.token;
  }
  EXPECT_EQ(*ParseReal("0.1"), 0.1L);  // rounded to long double, not through double
}

TEST(Numbers, AnswersSkipBlanksAndEmptyLinesAndDropTheRest) {
  testkit::FakeInput input;
  input.pipe = true;
  input.chunks = {"\r\n \t\n  -12 Rest 99\n$10\n\t3E2\x01x\n7,5\n"};
  const testkit::AttachedConsole attached(nullptr, &input);
  EXPECT_EQ(ReadWhole(), -12);
  EXPECT_EQ(ReadWhole(), 16);
  EXPECT_EQ(ReadReal(), 300.0L);
  EXPECT_EXIT(ReadReal(), ::testing::ExitedWithCode(InvalidNumericFormat), "");
}

// What a token collected byte by byte reads as, both ways.
std::string Collected(const std::string& bytes) {
  NumberToken token;
  for (char c : bytes) {
    token.Take(c);
  }
  return token.Text();
}

// A token collected in bounded memory reads exactly as the whole token does, both as a whole
// number and as a real, whatever the zeros and digits it is padded with.
TEST(Numbers, LongTokensReadAsTheWholeTokenWould) {
  const std::string zeros(20000, '0');
  const std::string nines(20000, '9');
  const std::string tokens[] = {
      "",
      "+",
      "-",
      "$",
      "-$",
      "$0",
      "$00000000001",
      "$000FFFFFFFF",
      "$100000000",
      "$1G",
      "0",
      "-0",
      "007",
      "2147483647",
      "-2147483648",
      "2147483648",
      "00002147483647",
      "12345678901",
      "1.5",
      "1.",
      ".",
      ".5",
      "0.05",
      "5.e3",
      "1e",
      "1e+",
      "1E-",
      "e5",
      ".e5",
      "1.2.3",
      "1e5e5",
      "1-2",
      "+-1",
      "1,5",
      "0x10",
      "1.50000",
      "3E2",
      "$-1",
      zeros + "1",
      zeros + "1.5",
      "0." + zeros + "1",
      "0." + zeros + "1e20000",
      "1" + zeros,
      "1" + zeros + "e-20000",
      "1." + zeros + "1",
      "1." + nines,
      nines + "." + nines,
      "1e" + zeros + "5",
      "1e-" + zeros + "99999999999999999999",
      "1e99999999999999999999",
      "0e99999999999999999999",
      "9" + zeros + "e-20001",
      zeros + "x",
      "0." + zeros,
  };
  for (const std::string& token : tokens) {
    const std::string text = Collected(token);
    const std::string shown = token.substr(0, 40) + " (" + std::to_string(token.size()) + ")";
    EXPECT_LE(text.size(), NumberToken::KeptDigits + 40) << shown;
    EXPECT_EQ(ParseWhole(text), ParseWhole(token)) << shown;
    const std::optional<long double> real = ParseReal(token);
    const std::optional<long double> collected = ParseReal(text);
    ASSERT_EQ(collected.has_value(), real.has_value()) << shown << " -> " << text.substr(0, 40);
    if (real) {
      EXPECT_EQ(*collected, *real) << shown;
    }
  }
}

// An answer line of any length is read in bounded memory: padding before the number, after
// it and in it.
TEST(Numbers, AnswersOnVeryLongLines) {
  testkit::FakeInput input;
  input.pipe = true;
  const std::string blanks(3000000, ' ');
  input.chunks = {blanks + "42" + blanks + "junk\n" + std::string(3000000, '0') + "1.25e1\n" + "7" +
                  std::string(3000000, 'x') + "\n"};
  const testkit::AttachedConsole attached(nullptr, &input);
  EXPECT_EQ(ReadWhole(), 42);
  EXPECT_EQ(ReadReal(), 12.5L);
  EXPECT_EXIT(ReadWhole(), ::testing::ExitedWithCode(InvalidNumericFormat), "");
}

}  // namespace
}  // namespace dos
