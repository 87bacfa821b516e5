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

}  // namespace
}  // namespace dos
