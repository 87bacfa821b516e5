// The keyboard half of the console. Bytes from the input device collect in one buffer. From a
// pipe or file a key is the next byte and a line runs to LF; from a terminal the bytes are
// decoded into keys (escape sequences, UTF-8) and lines are converted from UTF-8. End of input
// while a key or a line is awaited ends the program with error 100.
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/console/codepage437.h"
#include "platform/console/console.h"
#include "platform/console/console_state.h"
#include "platform/console/terminal_keys.h"
#include "platform/exit/exit.h"

namespace console {

namespace {

// How long the rest of an escape sequence may take to arrive after its start.
constexpr int SequenceWaitMs = 50;

// How often a program that polls the keyboard has its output passed on. A program polls
// between small pieces of output (qex after every word), so passing it on at every poll
// would cost a write per word; this often, a user still sees the text as it comes.
constexpr auto PollFlushInterval = std::chrono::milliseconds(20);

class StandardKeySource : public KeySource {
 public:
  bool KeyPressed() override {
    State().input->KeyMode();
    FlushNowAndThen();
    if (ended_ && keys_.empty() && Buffered() == 0) {
      return false;  // the common case of a program polling after its input has ended
    }
    for (;;) {
      if (!keys_.empty()) {
        return true;
      }
      if (Buffered() == 0 && Fill(0) <= 0) {
        return false;
      }
      if (!State().modes.inputTerminal || !DropNonKey()) {
        return true;
      }
    }
  }

  char ReadKey() override {
    State().input->KeyMode();
    FlushPending(true);
    if (keys_.empty()) {
      NextKeys();
    }
    char key = keys_.front();
    keys_.erase(0, 1);
    return key;
  }

  // Reads a line and hands it on in pieces as its bytes come in, keeping none of it, so a
  // line of any length costs no more memory than the input buffer.
  void ReadLinePieces(const std::function<void(std::string_view)>& take) {
    State().input->LineMode();
    FlushPending(true);
    std::string ahead = keys_;  // keys taken ahead start the line
    keys_.clear();
    // Typed in raw mode before the line was asked for (type-ahead, a paste), Enter came as
    // CR: on a terminal a CR (with an LF after it) ends the line too.
    const bool terminal = State().modes.inputTerminal;
    if (terminal) {
      EchoReadAhead(ahead);
    }
    if (!ahead.empty()) {
      take(ahead);
    }
    bool any = !ahead.empty();
    // Held back between pieces: from a pipe a CR, which is dropped if the line ends right
    // after it; from a terminal the start of a UTF-8 sequence whose rest is still to come.
    std::string held;
    for (;;) {
      std::string_view data(buffer_.data() + begin_, Buffered());
      std::size_t end = terminal ? data.find_first_of("\r\n") : data.find('\n');
      std::string_view piece = data.substr(0, end);
      any = any || !piece.empty();
      begin_ += end == std::string_view::npos ? data.size() : end + 1;
      if (end != std::string_view::npos) {
        if (terminal && data[end] == '\r' && Buffered() > 0 && buffer_[begin_] == '\n') {
          ++begin_;
        }
        if (terminal) {
          State().atLineStart = true;  // the terminal echoed the line end
        }
        TakePiece(held, piece, true, take);
        return;
      }
      TakePiece(held, piece, false, take);
      if (Fill(-1) <= 0) {
        if (!any) {
          dos::RunError(dos::DiskReadError);
        }
        TakePiece(held, {}, true, take);  // a last line without its line break still counts
        return;
      }
    }
  }

  // Hands on a piece of a line's bytes (converted from the terminal's characters), holding
  // back what the next piece may change; lineEnd: nothing more of the line follows. From a
  // pipe nothing is copied, so a line of any length costs no allocation.
  void TakePiece(std::string& held, std::string_view piece, bool lineEnd,
                 const std::function<void(std::string_view)>& take) {
    if (!State().modes.inputTerminal) {
      if (!held.empty()) {
        if (piece.empty() && !lineEnd) {
          return;  // still nothing after the CR
        }
        held.clear();
        if (!piece.empty()) {
          take("\r");  // the CR held back was no line end after all
        }
      }
      if (!piece.empty() && piece.back() == '\r') {
        piece.remove_suffix(1);
        if (!lineEnd) {
          held = "\r";  // a CR before the LF is no part of the line
        }
      }
      take(piece);
      return;
    }
    std::string bytes = held + std::string(piece);
    held.clear();
    if (!State().modes.utf8) {
      take(AsciiOnly(bytes));
      return;
    }
    std::size_t complete = lineEnd ? bytes.size() : CompleteUtf8Length(bytes);
    held = bytes.substr(complete);
    take(Utf8ToCp437(std::string_view(bytes).substr(0, complete)));
  }

  // How much of bytes can be converted now: all but a UTF-8 sequence cut off at the end.
  static std::size_t CompleteUtf8Length(std::string_view bytes) {
    for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
      const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
      if ((byte & 0xC0) != 0x80) {
        return Utf8SequenceLength(byte) > back ? bytes.size() - back : bytes.size();
      }
    }
    return bytes.size();
  }

  std::string ReadLine(std::size_t maxLength) {
    std::string line;
    ReadLinePieces([&](std::string_view piece) {
      if (line.size() < maxLength) {
        line.append(piece.substr(0, maxLength - line.size()));
      }
    });
    return line;
  }

  // Shows what was typed ahead in raw mode (a paste, keys typed before the question) up to the
  // line end, and the line end too if it is among them: the terminal did not echo these bytes.
  void EchoReadAhead(const std::string& ahead) {
    std::string_view data(buffer_.data() + begin_, Buffered());
    std::size_t end = data.find_first_of("\r\n");
    std::string typed(data.substr(0, end));
    typed = ahead + (State().modes.utf8 ? Utf8ToCp437(typed) : AsciiOnly(typed));
    if (end != std::string_view::npos) {
      typed += "\r\n";
    }
    if (!typed.empty() && State().modes.outputTerminal) {
      TryWrite(typed);
      FlushPending(false);
    }
  }

  // True when input has ended and nothing read ahead is left.
  bool Ended() const { return ended_ && keys_.empty() && Buffered() == 0; }

  // Forgets everything read ahead (tests attaching new devices).
  void Reset() {
    begin_ = 0;
    end_ = 0;
    keys_.clear();
    ended_ = false;
    lastFlush_ = {};
  }

 private:
  std::size_t Buffered() const { return end_ - begin_; }

  void FlushNowAndThen() {
    if (State().pending.empty()) {
      return;  // nothing to pass on: no need to read the clock
    }
    auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= PollFlushInterval) {
      FlushPending(false);
      lastFlush_ = now;
    }
  }

  // Reads more bytes behind the buffered ones; the count, 0 when none came in time, -1 at end.
  // The end of a pipe or file is final: it is not asked again (a poll at every word would
  // otherwise cost two system calls each).
  long Fill(int timeoutMs) {
    if (ended_) {
      return -1;
    }
    std::size_t kept = Buffered();
    for (std::size_t i = 0; i < kept; ++i) {
      buffer_[i] = buffer_[begin_ + i];
    }
    begin_ = 0;
    end_ = kept;
    long n = State().input->Read(buffer_.data() + end_, buffer_.size() - end_, timeoutMs);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
    }
    ended_ = n < 0 && !State().modes.inputTerminal;
    return n;
  }

  // Waits for the next key and puts its bytes into keys_.
  void NextKeys() {
    while (keys_.empty()) {
      if (Buffered() == 0 && Fill(-1) < 0) {
        dos::RunError(dos::DiskReadError);
      }
      if (!State().modes.inputTerminal) {
        keys_ += buffer_[begin_++];
        return;
      }
      DecodeBuffered();
    }
  }

  // Drops a whole sequence at the start of the bytes from a terminal that stands for no key
  // (such as a report the terminal sends on its own), so that KeyPressed does not promise a
  // key that ReadKey would then wait for. False when the bytes start with a key or with an
  // unfinished sequence (ReadKey waits briefly for its rest).
  bool DropNonKey() {
    std::string_view data(buffer_.data() + begin_, Buffered());
    DecodedKeys decoded = DecodeTerminalKey(data, State().modes.utf8, false);
    if (!decoded.complete || !decoded.keys.empty()) {
      return false;
    }
    begin_ += decoded.used;
    return true;
  }

  void DecodeBuffered() {
    std::string_view data(buffer_.data() + begin_, Buffered());
    DecodedKeys decoded = DecodeTerminalKey(data, State().modes.utf8, false);
    while (!decoded.complete) {
      bool more = Buffered() < buffer_.size() && Fill(SequenceWaitMs) > 0;
      data = std::string_view(buffer_.data() + begin_, Buffered());
      decoded = DecodeTerminalKey(data, State().modes.utf8, !more);
    }
    begin_ += decoded.used;
    keys_ += decoded.keys;
  }

  static std::string AsciiOnly(std::string text) {
    for (char& c : text) {
      c = static_cast<unsigned char>(c) >= 0x80 ? '?' : c;
    }
    return text;
  }

  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0;                              // first unread byte
  std::size_t end_ = 0;                                // one past the last byte read
  std::string keys_;                                   // decoded keys not yet delivered
  bool ended_ = false;                                 // a pipe or file came to its end
  std::chrono::steady_clock::time_point lastFlush_{};  // when KeyPressed last passed output on
};

StandardKeySource& Keys() {
  static StandardKeySource& keys = *new StandardKeySource();
  return keys;
}

}  // namespace

KeySource& StandardKeys() {
  return Keys();
}

void SetKeySource(KeySource* source) {
  State().keySource = source;
}

bool KeyPressed() {
  KeySource* source = State().keySource;
  return source != nullptr ? source->KeyPressed() : Keys().KeyPressed();
}

bool KeysEnded() {
  return State().keySource == nullptr && Keys().Ended();
}

char ReadKey() {
  KeySource* source = State().keySource;
  return source != nullptr ? source->ReadKey() : Keys().ReadKey();
}

WholeKey ReadWholeKey() {
  WholeKey read;
  read.key = ReadKey();
  if (read.key == 0) {
    read.scanCode = ReadKey();
  }
  return read;
}

std::string ReadLine(std::size_t maxLength) {
  return Keys().ReadLine(maxLength);
}

void ReadLinePieces(const std::function<void(std::string_view)>& take) {
  Keys().ReadLinePieces(take);
}

void ResetKeyboard() {
  Keys().Reset();
}

}  // namespace console
