// Answers typed through a pipe: any bytes read as a script of whole-number, real-number, line
// and key answers. Each answer must be what a plain reading of the bytes gives: a key is the
// next byte, a line runs to LF (a CR before it dropped) and is cut to its field's length, a
// number is the first token of the next line that is not blank, read as a whole and as a
// real exactly as the whole token would be, however long the line.
// The first byte chooses the answers, the second their field length, the third the size of
// the pieces the input arrives in; the rest is the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/console/fuzz_devices.h"
#include "platform/dos/numbers.h"

namespace {

// What the console must give: the same reading done plainly on all of the bytes.
class PlainReading {
 public:
  explicit PlainReading(std::string bytes) : bytes_(std::move(bytes)) {}

  char Key() { return bytes_[at_++]; }

  std::string Line() {
    std::size_t end = bytes_.find('\n', at_);
    std::string line = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    return line;
  }

  std::string Token() {
    for (;;) {
      std::string line = Line();
      std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos) {
        continue;
      }
      std::size_t end = start;
      while (end < line.size() && static_cast<unsigned char>(line[end]) > 0x20 &&
             line[end] != 0x7F) {
        ++end;
      }
      return line.substr(start, end - start);
    }
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void CheckSameReadings(const std::string& token, const std::string& read) {
  Check(dos::ParseWhole(token) == dos::ParseWhole(read));
  const auto real = dos::ParseReal(token);
  const auto readReal = dos::ParseReal(read);
  Check(real.has_value() == readReal.has_value());
  Check(!real || *real == *readReal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const unsigned script = data[0];
  const std::size_t fieldLength = data[1];
  const std::size_t piece = 1 + data[2] * 17u;
  const std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::string tail = "\n0\n";

  // The token alone, collected byte by byte, reads as the token does.
  dos::NumberToken token;
  std::size_t tokenEnd = 0;
  while (tokenEnd < input.size() && static_cast<unsigned char>(input[tokenEnd]) > 0x20 &&
         input[tokenEnd] != 0x7F) {
    token.Take(input[tokenEnd++]);
  }
  CheckSameReadings(std::string(input.substr(0, tokenEnd)), token.Text());

  std::string all(input);
  for (int i = 0; i < 12; ++i) {
    all += tail;
  }
  PlainReading plain(all);
  console::FuzzInput device(input, tail, piece);
  console::DroppedOutput output;
  console::AttachDevices(&output, &device, console::Modes{});
  for (int step = 0; step < 4; ++step) {
    switch ((script >> (2 * step)) & 3) {
      case 0:
        Check(console::ReadKey() == plain.Key());
        break;
      case 1:
        Check(console::ReadLine(fieldLength) == plain.Line().substr(0, fieldLength));
        break;
      default:
        CheckSameReadings(plain.Token(), dos::ReadAnswerToken());
        break;
    }
  }
  console::AttachDevices(nullptr, nullptr, console::Modes{});
  return 0;
}
