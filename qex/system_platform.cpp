/*
 * Connects the formatter's Host, Source, Target and Platform interfaces to the console and
 * DOS-layer calls. SystemPlatform hands out one static System whose ConsoleHost serves keys,
 * attributes, messages and the clock. OpenTarget picks the console for the name CON, a print job
 * for PRN, and otherwise a file found by TargetPath, either appended to or created. Immediate is
 * true for the console and printer targets, and for file targets only when the opened file is a
 * device.
 */
#include "qex/system_platform.h"

#include <ctime>
#include <string_view>

#include "platform/console/console.h"
#include "platform/dos/filenames.h"
#include "platform/dos/infile.h"
#include "platform/dos/outfile.h"
#include "platform/dos/printer.h"
#include "platform/dos/runerror.h"

namespace qex {

namespace {

class ConsoleHost final : public Host {
 public:
  bool KeyWaiting() override { return console::KeyPressed(); }
  bool KeysEnded() override { return console::KeysEnded(); }
  char ReadKey() override { return console::ReadKey(); }
  void SetAttribute(std::uint8_t attribute) override { console::SetTextAttr(attribute); }
  void ClearToLineEnd() override { console::ClrEol(); }
  int ScreenRows() override { return console::ScreenRows(); }
  void Message(std::string_view line) override {
    // The attribute read at construction is restored, so a message never takes the colour of the
    // markup in force.
    console::SetTextAttr(startAttribute_);  // messages are not part of the marked-up text
    console::WriteLn(line);
  }
  Clock Now() override {
    const std::time_t now = std::time(nullptr);
    // A failed time() of -1 is never treated as cached, and lastTime_ starts at -1, so the first
    // call always converts.
    if (now == lastTime_ && now != static_cast<std::time_t>(-1)) {
      return lastClock_;  // the same second: the local time is converted once
    }
    const std::tm* local = std::localtime(&now);
    // If the conversion fails, a default Clock is returned and nothing is cached.
    if (local == nullptr) {
      return Clock{};
    }
    lastTime_ = now;
    // tm_year counts from 1900 and tm_mon from 0, so tm_year 89 and tm_mon 1 give 1989 and month
    // 2.
    lastClock_ = Clock{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                       local->tm_hour,        local->tm_min,     local->tm_sec};
    return lastClock_;
  }

 private:
  // Read once, when the host is built, which is when SystemPlatform is first called.
  std::uint8_t startAttribute_ = console::TextAttr();
  std::time_t lastTime_ = static_cast<std::time_t>(-1);
  Clock lastClock_;
};

class FileSource final : public Source {
 public:
  explicit FileSource(const dos::InFile& file) : file_(file) {}
  ~FileSource() override { Close(); }
  std::size_t Read(std::uint8_t* buffer, std::size_t capacity) override {
    return dos::ReadInFile(file_, buffer, capacity);
  }
  void Close() override { dos::CloseInFile(file_); }

 private:
  dos::InFile file_;
};

class ConsoleTarget final : public Target {
 public:
  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    return console::TryWrite({reinterpret_cast<const char*>(bytes), count});
  }
  bool Flush() override { return console::Flush(); }
  // Closing the console only flushes it; the console itself stays usable.
  bool Close() override { return console::Flush(); }
  bool Immediate() const override { return true; }
};

class PrinterTarget final : public Target {
 public:
  explicit PrinterTarget(const dos::PrintJob& job) : job_(job) {}
  ~PrinterTarget() override { dos::EndPrintJob(job_); }
  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    return dos::WritePrintJob(job_, bytes, count);
  }
  bool Close() override { return dos::EndPrintJob(job_); }
  bool Immediate() const override { return true; }

 private:
  dos::PrintJob job_;
};

class FileTarget final : public Target {
 public:
  explicit FileTarget(const dos::OutFile& file) : file_(file) {}
  ~FileTarget() override { dos::CloseOutFile(file_); }
  bool Write(const std::uint8_t* bytes, std::size_t count) override {
    return dos::WriteOutFile(file_, bytes, count);
  }
  bool Close() override { return dos::CloseOutFile(file_); }
  bool Immediate() const override { return file_.device; }

 private:
  dos::OutFile file_;
};

// The file a target name stands for: an existing file found by the name as typed, else the
// name as the command line formed it (so a new file gets the upper-cased name).
std::string TargetPath(const std::string& name, const std::string& spelling) {
  // An empty spelling skips the lookup by the typed name and goes straight to the formed name.
  if (!spelling.empty()) {
    std::string typed = dos::ResolvePath(spelling);
    if (dos::PathExists(typed)) {
      return typed;
    }
  }
  return dos::ResolvePath(name);
}

class System final : public Platform {
 public:
  Host& Services() override { return host_; }

  std::unique_ptr<Source> OpenSource(const std::string& name) override {
    dos::InFile file;
    if (!dos::OpenInFile(file, dos::ResolvePath(name))) {
      return nullptr;  // missing, unreadable or a folder
    }
    return std::make_unique<FileSource>(file);
  }

  bool SameFile(const std::string& sourceName, const std::string& targetName,
                const std::string& targetSpelling) override {
    // Neither the console nor the printer can be the source file.
    if (targetName == "CON" || targetName == "PRN") {
      return false;
    }
    return dos::SameFilePaths(dos::ResolvePath(sourceName), TargetPath(targetName, targetSpelling));
  }

  std::unique_ptr<Target> OpenTarget(const std::string& name, bool append,
                                     const std::string& spelling) override {
    if (name == "CON") {
      return std::make_unique<ConsoleTarget>();
    }
    if (name == "PRN") {
      dos::PrintJob job;
      if (!dos::StartPrintJob(job)) {
        return nullptr;
      }
      return std::make_unique<PrinterTarget>(job);
    }
    dos::OutFile file;
    const std::string path = TargetPath(name, spelling);
    // Without append the result is Missing, so the file is created. Any append result other than
    // Opened or Missing returns null without creating anything.
    const dos::AppendResult appended =
        append ? dos::AppendOutFile(file, path) : dos::AppendResult::Missing;
    if (appended == dos::AppendResult::Opened ||
        (appended == dos::AppendResult::Missing && dos::CreateOutFile(file, path))) {
      return std::make_unique<FileTarget>(file);
    }
    return nullptr;
  }

 private:
  ConsoleHost host_;
};

}  // namespace

Platform& SystemPlatform() {
  // A function-local static, built on the first call; later calls return the same object.
  static System system;
  return system;
}

}  // namespace qex
