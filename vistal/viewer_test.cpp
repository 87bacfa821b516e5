#include "vistal/viewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_backend.h"
#include "vistal/scene.h"
#include "vistal/turns.h"

namespace vistal {
namespace {

using Screen = std::vector<std::uint8_t>;

// Keys typed in bursts: within a burst the next key is already waiting (typed while the
// picture was drawn); between bursts none is, as when the user waits for the picture. Every
// key read records the graphics screen as it stands.
class TypedKeys final : public console::KeySource {
 public:
  explicit TypedKeys(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

  bool KeyPressed() override { return at_ < bursts_[burst_].size(); }
  char ReadKey() override {
    if (at_ == bursts_[burst_].size()) {
      ++burst_;
      at_ = 0;
    }
    const graph::FrameBuffer frame = graph::Frame();
    screens.emplace_back(frame.pixels,
                         frame.pixels + static_cast<std::ptrdiff_t>(frame.width) * frame.height);
    return bursts_[burst_][at_++];
  }

  std::vector<Screen> screens;  // at every key read

 private:
  std::vector<std::string> bursts_;
  std::size_t burst_ = 0;
  std::size_t at_ = 0;
};

// Benzene's ring of carbons and hydrogens, as a file would hold it.
molecule::Molecule Ring() {
  molecule::Molecule m;
  m.atomCount = 12;
  for (int k = 0; k < 6; ++k) {
    const Real angle = k * std::numbers::pi_v<Real> / 3.0L;
    for (int h = 0; h < 2; ++h) {
      molecule::Atom& atom = m.atoms[2 * k + h];
      const Real distance = h == 0 ? 140.0L : 248.0L;
      atom.element = molecule::MakeElement(h == 0 ? "C" : "H");
      atom.x = static_cast<std::int16_t>(Round(distance * std::cos(angle)));
      atom.y = static_cast<std::int16_t>(Round(distance * std::sin(angle)));
      atom.radius = h == 0 ? 77 : 37;
    }
  }
  return m;
}

class MenuLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("BGI_SNAPSHOT", "vistal_viewer_test", 1);  // a screen in memory; nothing written
    int driver = graph::EGA;
    int mode = graph::EGAHi;
    graph::InitGraph(driver, mode, "");
    ASSERT_EQ(graph::GraphResult(), graph::GrOk);
  }
  void TearDown() override { graph::CloseGraph(); }

  // The screens at the key reads of one cycle's menu, after the rotation answer typed.
  static std::vector<Screen> Menu(const std::string& answer, std::vector<std::string> bursts,
                                  bool combineTurns) {
    static Viewer viewer;
    viewer = Viewer{};
    viewer.moleculeFileName = "Ring";
    SetScreenGeometry(viewer.settings, graph::GetMaxX(), graph::GetMaxY());
    viewer.settings.scale = 0.6L;
    viewer.settings.eyeDistance = 3000.0L;
    viewer.settings.eye = {0.0L, -3000.0L, 0.0L};
    viewer.settings.light = {-2000.0L, -3000.0L, 2000.0L};
    viewer.molecule = Ring();
    StartRotations(viewer, ParseRotations(answer));
    ScaleRadii(viewer.molecule);
    graph::ClearDevice();
    DrawScreenFrame(viewer);
    SortByDepth(viewer.molecule);
    CentreMolecule(viewer.molecule);
    TypedKeys keys(std::move(bursts));
    console::SetKeySource(&keys);
    const MenuResult result = MenuLoop(viewer, combineTurns);
    console::SetKeySource(nullptr);
    EXPECT_EQ(result, MenuResult::End);
    return keys.screens;
  }
};

TEST_F(MenuLoopTest, TurnsTypedAheadAreDrawnOnceTogether) {
  const std::string right("\0M", 2);
  const Screen model = Menu("x60", {"K", "E"}, true)[1];
  const Screen once = Menu("x60z345", {"K", "E"}, true)[1];
  const Screen thrice = Menu("x60z345z345z345", {"K", "E"}, true)[1];
  ASSERT_NE(model, once);
  ASSERT_NE(once, thrice);

  // Three turns typed at once: one picture, of all three, once no key is waiting.
  std::vector<Screen> combined = Menu("x60", {"K", right + right + right, "E"}, true);
  ASSERT_EQ(combined.size(), 8U);  // K, three times 0 and M, E
  for (std::size_t n = 1; n < 7; ++n) {
    EXPECT_EQ(combined[n], model) << n;
  }
  EXPECT_EQ(combined[7], thrice);

  // Without combining, every turn is pictured at the next key read.
  std::vector<Screen> each = Menu("x60", {"K", right + right + right, "E"}, false);
  ASSERT_EQ(each.size(), 8U);
  EXPECT_EQ(each[1], model);
  EXPECT_EQ(each[3], once);
  EXPECT_EQ(each[7], thrice);
}

TEST_F(MenuLoopTest, ALetterTypedAfterTurnsDrawsOverTheTurnedPicture) {
  const std::string right("\0M", 2);
  // K, a turn and S typed at once: the turned model, then the sketch over it.
  const Screen expected = Menu("x60z345", {"K", "S", "E"}, true)[2];
  EXPECT_EQ(Menu("x60", {"K", right + "S", "E"}, true)[4], expected);
  // A turn typed ahead of E is not drawn: the program ends.
  std::vector<Screen> ended = Menu("x60", {"K", right + "E"}, true);
  EXPECT_EQ(ended[3], ended[1]);
}

}  // namespace
}  // namespace vistal
