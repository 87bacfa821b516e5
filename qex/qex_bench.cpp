// Speed of the formatter beside `cat` and `tr a-z A-Z` on a real Pascal corpus (the Free
// Pascal sources): prints MB/s for each target kind, formatting to a file, in process and
// through the program itself, each beside the MB/s of `tr a-z A-Z` on the same input in the
// same run (the goal: at least half of it). Each figure comes twice: by the clock on the wall,
// and by the processor time used (user and system), which the load of other programs on the
// machine disturbs far less.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qex/command_line.h"
#include "qex/system_platform.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t CorpusLimit = 24u << 20;
constexpr int Rounds = 3;

// A keyboard whose input has ended, a fixed clock, messages dropped.
class QuietHost final : public qex::Host {
 public:
  bool KeyWaiting() override { return false; }
  bool KeysEnded() override { return true; }
  char ReadKey() override { return 0x1B; }
  void SetAttribute(std::uint8_t) override {}
  void ClearToLineEnd() override {}
  void Message(std::string_view) override {}
  qex::Clock Now() override { return {1989, 2, 24, 14, 5, 9}; }
};

bool IsPascal(const fs::path& path) {
  const std::string ext = path.extension().string();
  std::string name = path.string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The graphics and console units are left out of the input altogether.
  return (ext == ".pp" || ext == ".pas" || ext == ".inc") &&
         name.find("graph") == std::string::npos && name.find("crt") == std::string::npos;
}

// Joins Pascal files of the corpus into one source, without Ctrl-Z bytes (they end a text).
std::uintmax_t BuildCorpus(const fs::path& root, const fs::path& corpus) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && IsPascal(entry.path())) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::FILE* out = std::fopen(corpus.c_str(), "wb");
  std::uintmax_t total = 0;
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    for (std::size_t got = 0;
         in != nullptr && (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
      const auto end = std::remove(buffer.begin(), buffer.begin() + static_cast<long>(got), '\x1A');
      total += std::fwrite(buffer.data(), 1, static_cast<std::size_t>(end - buffer.begin()), out);
    }
    if (in != nullptr) {
      std::fclose(in);
    }
    if (total >= CorpusLimit) {
      break;
    }
  }
  std::fclose(out);
  return total;
}

double Seconds(const std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Best time of a few rounds.
template <typename Work>
double Best(Work work) {
  double best = 1e30;
  for (int i = 0; i < Rounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, Seconds(start));
  }
  return best;
}

// Best processor time of a few rounds of the work in this process.
template <typename Work>
double BestCpu(Work work) {
  double best = 1e30;
  for (int i = 0; i < Rounds; ++i) {
    const std::clock_t start = std::clock();
    work();
    best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
  }
  return best;
}

// Seconds of "XmY.YYYs".
double ShellSeconds(const std::string& text) {
  const std::size_t m = text.find('m');
  if (m == std::string::npos) {
    return 0;
  }
  return std::atof(text.substr(0, m).c_str()) * 60 + std::atof(text.substr(m + 1).c_str());
}

// Best processor time (user and system) of a few rounds of the shell command, as the shell's
// `times` reports it for its children.
double BestCommandCpu(const fs::path& dir, const std::string& command) {
  const fs::path script = dir / "timed.sh";
  const fs::path times = dir / "times.txt";
  std::ofstream(script) << command << "\ntimes\n";
  double best = 1e30;
  for (int i = 0; i < Rounds; ++i) {
    const std::string run = "bash '" + script.string() + "' > '" + times.string() + "'";
    if (std::system(run.c_str()) != 0) {
      return 0;
    }
    std::ifstream in(times);
    std::string line;
    std::string children;
    while (std::getline(in, line)) {
      children = line;  // the last line: the children's user and system time
    }
    const std::size_t blank = children.find(' ');
    if (blank == std::string::npos) {
      return 0;
    }
    best = std::min(
        best, ShellSeconds(children.substr(0, blank)) + ShellSeconds(children.substr(blank + 1)));
  }
  return best;
}

double Report(const char* what, std::uintmax_t bytes, double seconds, double beside = 0) {
  const double rate = static_cast<double>(bytes) / 1e6 / seconds;
  std::printf("%-34s %8.1f MB/s", what, rate);
  if (beside > 0) {
    std::printf("   tr a-z A-Z %8.1f MB/s   %5.2f of it", beside, rate / beside);
  }
  std::printf("\n");
  return rate;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path root = argc > 1 ? argv[1] : "/usr/share/fpcsrc";
  if (!fs::is_directory(root)) {
    std::printf("no corpus at %s (Debian package fpc-source)\n", root.c_str());
    return 1;
  }
  const fs::path dir = fs::temp_directory_path() / "qex-bench";
  fs::create_directories(dir);
  const fs::path corpus = dir / "corpus.pas";
  const std::uintmax_t bytes = BuildCorpus(root, corpus);
  std::printf("corpus: %.1f MB of Pascal source from %s\n", static_cast<double>(bytes) / 1e6,
              root.c_str());

  const std::string cat = "cat '" + corpus.string() + "' > '" + (dir / "cat.out").string() + "'";
  Report("cat", bytes, Best([&] { return std::system(cat.c_str()); }));
  const std::string tr =
      "tr a-z A-Z < '" + corpus.string() + "' > '" + (dir / "tr.out").string() + "'";
  const auto trRate = [&] {
    return static_cast<double>(bytes) / 1e6 / Best([&] { return std::system(tr.c_str()); });
  };
  Report("tr a-z A-Z", bytes, static_cast<double>(bytes) / 1e6 / trRate());
  const auto trCpuRate = [&] { return static_cast<double>(bytes) / 1e6 / BestCommandCpu(dir, tr); };

  struct Kind {
    const char* word;
    qex::TargetKind kind;
  };
  const Kind kinds[] = {{"plain", qex::TargetKind::Plain},
                        {"prn", qex::TargetKind::Printer},
                        {"necp6", qex::TargetKind::NecP6},
                        {"norton", qex::TargetKind::Norton}};
  qex::Platform& system = qex::SystemPlatform();
  QuietHost host;
  for (const Kind& kind : kinds) {
    const auto format = [&] {
      auto run = std::make_unique<qex::Run>();
      auto source = system.OpenSource(corpus.string());
      auto target = system.OpenTarget((dir / "out.lst").string(), false);
      run->settings.sourceName = "corpus.pas";
      run->settings.targetName = "OUT.LST";
      run->settings.kind = kind.kind;
      run->settings.sourceOpen = run->settings.targetOpen = true;
      run->source = source.get();
      run->target = target.get();
      run->host = &host;
      qex::CopySource(*run, true);
    };
    const std::string label = std::string("qex ") + kind.word + " (formatter)";
    // tr is timed again beside each figure, so that both meet the same load of the machine.
    Report(label.c_str(), bytes, Best(format), trRate());
    Report((label + ", CPU").c_str(), bytes, BestCpu(format), trCpuRate());
#ifdef QEX_PROGRAM
    const std::string command = "cd '" + dir.string() +
                                "' && '" QEX_PROGRAM "' corpus.pas out.lst " + kind.word +
                                " < /dev/null > /dev/null";
    const std::string programLabel = std::string("qex ") + kind.word + " (program)";
    const double program = Best([&] { return std::system(command.c_str()); });
    Report(programLabel.c_str(), bytes, program, trRate());
    Report((programLabel + ", CPU").c_str(), bytes, BestCommandCpu(dir, command), trCpuRate());
#endif
  }
  fs::remove_all(dir);
  return 0;
}
