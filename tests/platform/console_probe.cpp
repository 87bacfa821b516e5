// A small program that drives the console layer step by step, for the end-to-end tests.
// Each argument is one step:
//   w:TEXT  Write        ln:TEXT  WriteLn      (TEXT may hold \xHH escapes)
//   color:N TextColor    attr:N   SetTextAttr  clr ClrScr  eol ClrEol  bell Bell
//   key     ReadKey, shows "[HH]"              keys:N  N times ReadKey
//   line:N  ReadLine(N), shows "<text>"        pressed KeyPressed, shows "P1" or "P0"
//   whole   ReadWhole, shows "=N"               real    ReadReal, shows "=V"
//   big:N   Write N times "x"                   try:N   TryWrite N bytes, shows "T0" at failure
//   error:N RunError(N)                         exit:N  leave through exit(N)
//   cleanup AtExit with a function that writes "[cleanup]"
//   crash   abort() (without a core file)
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dos/numbers.h"
#include "platform/dos/runerror.h"
#include "platform/exit/way_out.h"

namespace {

std::string Unescape(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      result += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string Hex(char key) {
  char text[8];
  std::snprintf(text, sizeof text, "[%02X]", static_cast<unsigned char>(key));
  return text;
}

void TryMany(int count) {
  for (int i = 0; i < count; ++i) {
    if (!console::TryWrite("x")) {
      std::fputs("T0\n", stderr);
      return;
    }
  }
  std::fputs(console::Flush() ? "T1\n" : "T0\n", stderr);
}

void Step(std::string_view step) {
  std::size_t colon = step.find(':');
  std::string_view name = step.substr(0, colon);
  std::string arg = colon == std::string_view::npos ? "" : Unescape(step.substr(colon + 1));
  int number = std::atoi(arg.c_str());
  if (name == "w") {
    console::Write(arg);
  } else if (name == "ln") {
    console::WriteLn(arg);
  } else if (name == "color") {
    console::TextColor(number);
  } else if (name == "attr") {
    console::SetTextAttr(static_cast<std::uint8_t>(number));
  } else if (name == "clr") {
    console::ClrScr();
  } else if (name == "eol") {
    console::ClrEol();
  } else if (name == "bell") {
    console::Bell();
  } else if (name == "key" || name == "keys") {
    for (int i = 0; i < (name == "key" ? 1 : number); ++i) {
      console::Write(Hex(console::ReadKey()));
    }
  } else if (name == "line") {
    console::Write(std::string("<").append(console::ReadLine(static_cast<std::size_t>(number))) +
                   ">");
  } else if (name == "pressed") {
    console::Write(console::KeyPressed() ? "P1" : "P0");
  } else if (name == "whole") {
    console::Write(std::string("=").append(std::to_string(dos::ReadWhole())));
  } else if (name == "real") {
    char text[64];
    std::snprintf(text, sizeof text, "=%.6Lg", dos::ReadReal());
    console::Write(text);
  } else if (name == "big") {
    for (int i = 0; i < number; ++i) {
      console::Write("x");
    }
  } else if (name == "try") {
    TryMany(number);
  } else if (name == "error") {
    dos::RunError(number);
  } else if (name == "cleanup") {
    wayout::AtExit([] { console::Write("[cleanup]"); });
  } else if (name == "exit") {
    std::exit(number);
  } else if (name == "crash") {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::abort();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    Step(argv[i]);
  }
  return 0;
}
