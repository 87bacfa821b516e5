// The headless display: no window and no terminal picture; each key read in graphics mode
// first writes the screen to prefix-N.png.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "platform/console/console.h"
#include "platform/console/console_backend.h"
#include "platform/exit/exit.h"
#include "platform/graph/backends/snapshot/png_writer.h"
#include "platform/graph/display.h"

namespace graph {
namespace {

// Snapshots are numbered over the whole run, across InitGraph and CloseGraph.
int snapshotsWritten = 0;

class SnapshotDisplay final : public Display {
 public:
  explicit SnapshotDisplay(std::string prefix) : prefix_(std::move(prefix)) {}

  void Show() override {}
  void Hide() override { extendedPending_ = false; }  // a second half is read past us
  void Tick() override {}
  bool KeyPressed() override { return console::StandardKeys().KeyPressed(); }
  bool PicturePerKey() const override { return true; }

  // The second half of an extended key belongs to the key already pictured.
  char ReadKey() override {
    if (!extendedPending_) {
      WriteSnapshot();
    }
    const char key = console::StandardKeys().ReadKey();
    extendedPending_ = !extendedPending_ && key == 0;
    return key;
  }

 private:
  // A snapshot that cannot be written is output lost: it is reported on standard error with
  // the file's name and the reason, and the program ends with the failed-write report (101),
  // rather than going on as if the picture had been taken.
  void WriteSnapshot() {
    const std::string path = prefix_ + "-" + std::to_string(++snapshotsWritten) + ".png";
    std::string error;
    if (!WritePalettePng(path, Frame(), error)) {
      std::fprintf(stderr, "BGI_SNAPSHOT: cannot write %s: %s\n", path.c_str(), error.c_str());
      dos::RunError(dos::DiskWriteError);
    }
  }

  std::string prefix_;
  bool extendedPending_ = false;
};

}  // namespace

std::unique_ptr<Display> OpenSnapshotDisplay(const char* prefix) {
  return std::make_unique<SnapshotDisplay>(prefix);
}

}  // namespace graph
