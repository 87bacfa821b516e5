// Writes the example molecules: make_examples [folder]
//
// Geometry from bond lengths and angles, in whole picometres; radii are covalent radii
// (C 77, H 37, O 73 pm).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "molecule/molecule.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int RadiusC = 77;
constexpr int RadiusH = 37;
constexpr int RadiusO = 73;

struct Vec {
  double x = 0;
  double y = 0;
  double z = 0;
};

Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(double s, Vec a) {
  return {s * a.x, s * a.y, s * a.z};
}
double Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Unit(Vec a) {
  return (1 / std::sqrt(Dot(a, a))) * a;
}
double Radians(double degrees) {
  return degrees * Pi / 180;
}

// The direction at angle degrees from axis u, turned by phi degrees about it (v, w: a right-
// handed pair of unit vectors perpendicular to u).
Vec Around(Vec u, Vec v, Vec w, double angle, double phi) {
  double a = Radians(angle);
  double p = Radians(phi);
  return std::cos(a) * u + std::sin(a) * (std::cos(p) * v + std::sin(p) * w);
}

struct Placed {
  const char* element;
  Vec at;
  int radius;
};

molecule::Molecule Build(const std::vector<Placed>& atoms) {
  molecule::Molecule result;
  result.atomCount = static_cast<std::uint16_t>(atoms.size());
  for (std::size_t k = 0; k < atoms.size(); ++k) {
    molecule::Atom& atom = result.atoms[k];
    atom.element = molecule::MakeElement(atoms[k].element);
    atom.x = static_cast<std::int16_t>(std::lround(atoms[k].at.x));
    atom.y = static_cast<std::int16_t>(std::lround(atoms[k].at.y));
    atom.z = static_cast<std::int16_t>(std::lround(atoms[k].at.z));
    atom.radius = static_cast<std::uint16_t>(atoms[k].radius);
  }
  return result;
}

// H2O: O-H 96 pm, H-O-H 104.5 degrees, in the x-y plane.
molecule::Molecule Water() {
  double half = Radians(104.5 / 2);
  return Build({{"O", {0, 0, 0}, RadiusO},
                {"H", {96 * std::sin(half), -96 * std::cos(half), 0}, RadiusH},
                {"H", {-96 * std::sin(half), -96 * std::cos(half), 0}, RadiusH}});
}

// CH4: C-H 109 pm towards alternate corners of a cube.
molecule::Molecule Methane() {
  double c = 109 / std::sqrt(3.0);
  return Build({{"C", {0, 0, 0}, RadiusC},
                {"H", {c, c, c}, RadiusH},
                {"H", {-c, -c, c}, RadiusH},
                {"H", {-c, c, -c}, RadiusH},
                {"H", {c, -c, -c}, RadiusH}});
}

// C6H6: a regular hexagon, C-C 140 pm, C-H 108 pm outwards, in the x-y plane.
molecule::Molecule Benzene() {
  std::vector<Placed> atoms;
  for (int i = 0; i < 6; ++i) {
    double a = Radians(60.0 * i);
    atoms.push_back({"C", {140 * std::cos(a), 140 * std::sin(a), 0}, RadiusC});
  }
  for (int i = 0; i < 6; ++i) {
    double a = Radians(60.0 * i);
    atoms.push_back({"H", {248 * std::cos(a), 248 * std::sin(a), 0}, RadiusH});
  }
  return Build(atoms);
}

// C2H5OH, staggered, O-H anti to the C-C bond: C-C 152, C-O 143, C-H 109, O-H 96 pm,
// tetrahedral angles at the carbons, C-O-H 108.5 degrees.
molecule::Molecule Ethanol() {
  const double tetrahedral = 109.47;
  const Vec x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  Vec c1{0, 0, 0};
  Vec c2{152, 0, 0};
  Vec o = c2 + 143 * Around(-1 * x, y, -1 * z, tetrahedral, 180);
  Vec toC2 = Unit(c2 - o);
  Vec toC1 = c1 - c2;
  Vec away = Unit(-1 * (toC1 - Dot(toC1, toC2) * toC2));
  Vec hydroxyl = o + 96 * (std::cos(Radians(108.5)) * toC2 + std::sin(Radians(108.5)) * away);
  std::vector<Placed> atoms{{"C", c1, RadiusC}, {"C", c2, RadiusC}, {"O", o, RadiusO}};
  for (double phi : {0.0, 120.0, 240.0}) {
    atoms.push_back({"H", c1 + 109 * Around(x, y, z, tetrahedral, phi), RadiusH});
  }
  for (double phi : {60.0, 300.0}) {
    atoms.push_back({"H", c2 + 109 * Around(-1 * x, y, -1 * z, tetrahedral, phi), RadiusH});
  }
  atoms.push_back({"H", hydroxyl, RadiusH});
  return Build(atoms);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : ".";
  struct Example {
    const char* name;
    molecule::Molecule molecule;
  };
  const Example examples[] = {{"WATER.ZEV", Water()},
                              {"METHANE.ZEV", Methane()},
                              {"BENZENE.ZEV", Benzene()},
                              {"ETHANOL.ZEV", Ethanol()}};
  for (const Example& example : examples) {
    std::string path = folder + "/" + example.name;
    if (molecule::SaveMolecule(path, example.molecule) != dos::SaveResult::Saved) {
      std::fprintf(stderr, "make_examples: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
