// Figures for zevconv (not run by ctest): whole runs through files, as a user starts them, of
// a caffeine XYZ file, of a 5,000-atom PDB file (refused: too many atoms) and of an export
// with bond perception; and the library's reading of each input alone. A whole run includes
// the safe save (the new file is synced to the disk before it counts as written).
//   zevconv_bench [a large PDB file]
// Without a file it takes a 5,684-atom protein from the pymol-data package where that is
// installed, else a generated box of 5,001 water atoms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "zevconv/chem_library.h"
#include "zevconv/run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Median milliseconds of runs calls.
double MedianMs(int runs, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A box of water molecules 3.1 A apart as HETATM records, when no real PDB file is given.
std::string WaterBox(int atoms) {
  std::ostringstream pdb;
  for (int k = 0; k < atoms; ++k) {
    const int water = k / 3;
    const double x = 3.1 * (water % 12) + (k % 3 == 1 ? 0.96 : 0) + (k % 3 == 2 ? -0.24 : 0);
    const double y = 3.1 * ((water / 12) % 12) + (k % 3 == 2 ? 0.93 : 0);
    const int layer = water / 144;
    const double z = 3.1 * layer;
    const char* name = k % 3 == 0 ? "O" : (k % 3 == 1 ? "H1" : "H2");
    char line[90];
    std::snprintf(line, sizeof line,
                  "HETATM%5d  %-3s HOH W%4d    %8.3f%8.3f%8.3f  1.00  0.00           %-2s\n",
                  (k % 99999) + 1, name, (water % 9999) + 1, x, y, z, k % 3 == 0 ? "O" : "H");
    pdb << line;
  }
  pdb << "END\n";
  return pdb.str();
}

// Caffeine (from the chemical-structures-data package) as an XYZ file.
std::string Caffeine() {
  return "24\ncaffeine\n"
         "N 1.659632 0.660920 -0.271271\n"
         "C 1.785021 -0.779129 -0.255949\n"
         "N 0.612806 -1.608906 -0.393730\n"
         "C 0.401929 1.318216 -0.016004\n"
         "C -0.733464 0.413478 0.038347\n"
         "C -0.617909 -0.973998 -0.109571\n"
         "N -2.109760 0.657267 0.234906\n"
         "C -2.772439 -0.562269 0.209813\n"
         "N -1.874903 -1.560540 -0.000764\n"
         "C 0.735608 -3.069196 -0.210904\n"
         "O 2.892437 -1.297551 -0.212698\n"
         "O 0.363733 2.532611 0.115710\n"
         "C -2.730788 1.961282 0.459758\n"
         "C 2.908891 1.458603 -0.240195\n"
         "H -3.848274 -0.720508 0.332764\n"
         "H 1.561100 -3.446348 -0.829847\n"
         "H -0.192018 -3.562176 -0.530166\n"
         "H 0.935512 -3.340819 0.835372\n"
         "H -2.333498 2.706064 -0.245137\n"
         "H -2.525360 2.320312 1.478733\n"
         "H -3.818507 1.892617 0.326144\n"
         "H 3.674681 0.991531 -0.874770\n"
         "H 3.303682 1.537341 0.782105\n"
         "H 2.721889 2.471199 -0.622647\n";
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Report(const char* what, double ms) {
  std::printf("%-58s %10.3f ms\n", what, ms);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const fs::path dir = fs::temp_directory_path() /
                       ("zevconv_bench_" + std::to_string(Clock::now().time_since_epoch().count()));
  fs::create_directories(dir);
  Write(dir / "small.xyz", Caffeine());
  const std::string source = argc > 1 ? argv[1] : "/usr/share/pymol/data/demo/1tii.pdb";
  std::string large;
  if (fs::exists(source)) {
    std::ifstream in(source, std::ios::binary);
    large.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    large = WaterBox(5001);
  }
  Write(dir / "large.pdb", large);
  const std::string d = dir.string() + "/";
  const std::string version = "bench";

  Report("import, 24-atom XYZ file to .ZEV (whole run)", MedianMs(100, [&] {
           zevconv::Run({d + "small.xyz", d + "SMALL"}, version);
         }));
  const std::string small = Caffeine();
  Report("library reading of the 24-atom XYZ alone (bonds perceived)",
         MedianMs(100, [&] { zevconv::ReadMolecules(small, "xyz", 1); }));
  Report("export, 24-atom .ZEV to SDF with bond perception", MedianMs(100, [&] {
           zevconv::Run({d + "SMALL", d + "small.sdf"}, version);
         }));
  int count = 0;
  for (char c : large) {
    count += c == '\n';
  }
  std::printf("large PDB (%s): %d lines, %zu bytes\n",
              fs::exists(source) ? source.c_str() : "generated water box", count, large.size());
  zevconv::Outcome refused;
  Report("import, large PDB to .ZEV, to its refusal (whole run)", MedianMs(5, [&] {
           refused = zevconv::Run({d + "large.pdb", d + "LARGE"}, version);
         }));
  std::printf("  exit %d: %s", refused.exitCode, refused.err.c_str());
  std::size_t atoms = 0;
  Report("library reading of the large PDB alone (bonds perceived)",
         MedianMs(5, [&] { atoms = zevconv::ReadMolecules(large, "pdb", 1).atoms.size(); }));
  std::printf("  %zu atoms read\n", atoms);
  fs::remove_all(dir);
  return 0;
}
