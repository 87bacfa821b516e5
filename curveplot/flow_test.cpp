#include "curveplot/flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/console.h"
#include "tests/support/console_fakes.h"

namespace curveplot {
namespace {

// A registration that records the drivers it is given and fails at one of them.
std::vector<graph::BuiltinDriver> registered;
graph::BuiltinDriver failing = graph::BuiltinDriver::CGA;
bool failSome = false;

int FakeRegistration(graph::BuiltinDriver driver) {
  registered.push_back(driver);
  return failSome && driver == failing ? -4 : static_cast<int>(registered.size());
}

TEST(CurveplotFlow, DriversRegisterInOrderAndStopAtTheFirstFailure) {
  using D = graph::BuiltinDriver;
  struct {
    bool fail;
    D driver;
    const char* name;
    std::size_t calls;
  } const cases[] = {{false, D::CGA, "", 5},          {true, D::CGA, "CGA", 1},
                     {true, D::EGAVGA, "EGA/VGA", 2}, {true, D::Herc, "Herc", 3},
                     {true, D::ATT, "AT&T", 4},       {true, D::PC3270, "PC 3270", 5}};
  for (const auto& tc : cases) {
    registered.clear();
    failSome = tc.fail;
    failing = tc.driver;
    EXPECT_EQ(RegisterDrivers(FakeRegistration), tc.name);
    ASSERT_EQ(registered.size(), tc.calls) << tc.name;
    const D order[] = {D::CGA, D::EGAVGA, D::Herc, D::ATT, D::PC3270};
    for (std::size_t i = 0; i < registered.size(); ++i) {
      EXPECT_EQ(registered[i], order[i]);
    }
  }
}

// The display name of the missing driver follows the message on one line; the exit code is 1.
TEST(CurveplotFlow, MissingDriverReport) {
  testkit::FakeOutput output;
  const testkit::AttachedConsole attached(&output, nullptr);
  for (const char* name : {"CGA", "PC 3270"}) {
    output.bytes.clear();
    EXPECT_EQ(ReportMissingDriver(name), 1);
    console::Flush();
    EXPECT_EQ(output.bytes, std::string("Bildschirmtreiber nicht gefunden: ") + name + "\r\n");
  }
}

}  // namespace
}  // namespace curveplot
