// A small program that draws a known picture and reports the keys it reads, for the tests of
// the graphics layer. Arguments: driver and mode (default: automatic detection), and "rows"
// for a picture of thin white rows in place of the usual one.
//   q ends it; t goes to text mode and back (the screen then shows only a small mark);
//   every key is reported as "key N" (an extended key as "key 0 N").
#include <cstdlib>
#include <string>

#include "platform/console/console.h"
#include "platform/graph/graph.h"

namespace {

void DrawPicture() {
  graph::SetColor(15);
  graph::Rectangle(0, 0, graph::GetMaxX(), graph::GetMaxY());
  for (int y = 100; y < 200; ++y) {
    for (int x = 100; x < 200; ++x) {
      graph::PutPixel(x, y, 4);
    }
  }
  graph::SetColor(14);
  graph::Line(300, 50, 600, 200);
  graph::SetColor(10);
  graph::Circle(400, 250, 50);
  graph::SetColor(15);
  graph::OutTextXY(8, 8, "Hallo \x84\x94\x81");
}

// Every fourth row white, the rest black: the rows whose heights the window test measures.
void DrawRows() {
  graph::SetColor(15);
  for (int y = 1; y <= graph::GetMaxY(); y += 4) {
    graph::Line(0, y, graph::GetMaxX(), y);
  }
}

void DrawMark() {
  for (int y = 20; y < 60; ++y) {
    for (int x = 20; x < 60; ++x) {
      graph::PutPixel(x, y, 12);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int driver = argc > 2 ? std::atoi(argv[1]) : graph::Detect;
  int mode = argc > 2 ? std::atoi(argv[2]) : 0;
  graph::InitGraph(driver, mode, "");
  const int result = graph::GraphResult();
  if (result != graph::GrOk) {
    console::WriteLn("graph error " + std::to_string(result) + ": " + graph::GraphErrorMsg(result));
    return 1;
  }
  console::WriteLn("size " + std::to_string(graph::GetMaxX() + 1) + "x" +
                   std::to_string(graph::GetMaxY() + 1));
  if (argc > 3 && std::string(argv[3]) == "rows") {
    DrawRows();
  } else {
    DrawPicture();
  }
  for (;;) {
    const char key = console::ReadKey();
    if (key == 0) {
      const int scan = static_cast<unsigned char>(console::ReadKey());
      console::WriteLn("key 0 " + std::to_string(scan));
      continue;
    }
    console::WriteLn("key " + std::to_string(static_cast<unsigned char>(key)));
    if (key == 'q') {
      break;
    }
    if (key == 't') {
      graph::RestoreCrtMode();
      console::WriteLn("text mode");
      graph::SetGraphMode(graph::GetGraphMode());
      DrawMark();
    }
  }
  graph::CloseGraph();
  return 0;
}
