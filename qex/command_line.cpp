/*
 * Turns the parameters into source and target names, a target kind and switches, then runs the
 * program. RunQex opens the source, refuses a target that names the same file, opens the target
 * and hands both to CopySource. Every failure is reported through FinishRun on the same Run, and
 * its exit code is returned. The names are formed twice. One form is upper-cased and stored in the
 * settings. The other keeps the spelling as typed and is used to find the files.
 */
#include "qex/command_line.h"

#include "platform/dos/text.h"
#include "qex/page_writer.h"
#include "qex/scanner.h"

namespace qex {

namespace {

// Keeps at most MaxNameLength (80) bytes. Names are cut before an extension is added and again
// after, so an added extension can itself be cut short.
std::string Cut(std::string text) {
  if (text.size() > MaxNameLength) {
    text.resize(MaxNameLength);
  }
  return text;
}

// Only the first byte is upper-cased. ".PAS" is added only when there is no dot anywhere, so
// "c:test" becomes "C:test.PAS" while "..\test" stays as it is, its leading dots counting.
std::string FormSourceName(const std::string& parameter) {
  std::string name = Cut(parameter);
  if (!name.empty()) {
    name[0] = dos::UpCase(name[0]);
  }
  if (name.find('.') == std::string::npos) {
    name = Cut(name + ".PAS");
  }
  return name;
}

// The source name as typed, for finding the file: ".PAS" added as to the stored name.
std::string FormSourceSpelling(const std::string& parameter) {
  std::string name = Cut(parameter);
  if (name.find('.') == std::string::npos) {
    name = Cut(name + ".PAS");
  }
  return name;
}

// The target name, upper-cased (or, with upCase false, as typed for finding the file).
std::string FormTargetName(const std::vector<std::string>& args, const std::string& sourceName,
                           bool upCase = true) {
  // Without a second parameter the target is "CON". The CON/PRN test ignores case, so a typed
  // "con" gets no extension even with upCase false. The extension is the source name from its
  // first dot on, keeping the source's case: "liste" after "Test.pas" gives "LISTE.pas".
  std::string name = args.size() >= 2 ? Cut(upCase ? dos::UpCase(args[1]) : args[1]) : "CON";
  const std::string upper = dos::UpCase(name);
  if (name.find('.') == std::string::npos && upper != "CON" && upper != "PRN") {
    const std::size_t dot = sourceName.find('.');
    if (dot != std::string::npos) {
      name = Cut(name + sourceName.substr(dot));
    }
  }
  return name;
}

// The words must already be upper-cased by the caller. An empty word also gives Plain.
TargetKind KindFor(const std::string& word) {
  if (word == "CON") {
    return TargetKind::Console;
  }
  if (word == "PRN") {
    return TargetKind::Printer;
  }
  if (word == "NECP6") {
    return TargetKind::NecP6;
  }
  if (word == "NORTON") {
    return TargetKind::Norton;
  }
  return TargetKind::Plain;  // an unknown word is not reported
}

std::string FileNotFoundMessage(const std::string& sourceName) {
  return "QEX - Fehler: Datei '" + sourceName + "' nicht gefunden";
}

}  // namespace

// args[0] must exist, and RunQex checks for an empty list before calling. Switches are searched
// anywhere in the upper-cased fourth parameter, so "x-cx" turns conversion off, while "-AP" sets
// append only, as it holds no "-P".
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  const std::string switches = args.size() >= 4 ? dos::UpCase(args[3]) : "";
  line.convertKeywords = switches.find("-C") == std::string::npos;
  line.append = switches.find("-A") != std::string::npos;
  line.finalPageFeed = switches.find("-P") == std::string::npos;
  line.sourceName = FormSourceName(args[0]);
  line.targetName = FormTargetName(args, line.sourceName);
  line.sourceSpelling = FormSourceSpelling(args[0]);
  line.targetSpelling = FormTargetName(args, line.sourceName, false);
  // Without a third parameter the kind follows a CON or PRN target. Any other target leaves the
  // word empty and so gives Plain.
  std::string kindWord;
  if (args.size() >= 3) {
    kindWord = dos::UpCase(args[2]);
  } else if (line.targetName == "CON" || line.targetName == "PRN") {
    kindWord = line.targetName;
  }
  line.kind = KindFor(kindWord);
  return line;
}

bool SameName(std::string_view sourceName, std::string_view targetName) {
  return dos::UpCase(sourceName) == dos::UpCase(targetName);
}

// Built once on the first call and kept for the program's life, so the returned views stay valid.
const std::vector<std::string_view>& UsageLines() {
  static const std::vector<std::string_view> lines = {
      "",
      "QEX - Lindrav. Autor: Quendor 890224",
      "====================================================",
      "Korrekter Aufruf:  QEX von <nach> <wie> <schalter>",
      "        Beispiel:  QEX Test.pas prn necp6  -p",
      "",
      " von:  DateiName des Quelltextes.     (1. Parameter)",
      "       '.PAS' wird ggf. erg\x84nzt.",
      "",
      " nach: Dateiname der Ausgabe.         (2. Parameter)",
      "       (keine Angabe) = Ausgabe zum Bildschirm",
      "       CON            = Ausgabe zum Bildschirm",
      "       PRN            = Ausgabe zum Drucker",
      " wie:                                 (3. Parameter)",
      "       (keine Angabe) = passend f\x81r Ziel-Datei",
      "       CON            = f\x81r Bildschirm",
      "       NECP6          = f\x81r Drucker NEC-P6 und \x84hn.",
      "       NORTON         = f\x81r NORTON-Guides",
      "       PRN            = f\x81r Standard-Drucker",
      "",
      " schalter:          (ohne Leerstellen, 4. Parameter)",
      "       -A             = Anf\x81gen an die Ausgabedatei",
      "       -C             = keine Schl\x81sselwort-Konvertierung",
      "       -P             = kein Seitenvorschub am Ende",
  };
  return lines;
}

// StartTarget or the scan can end the run; then this returns at once, without FinishRun. A last
// line left open (column not 1) gets a line end first. EmitChar can end the run itself, hence the
// second check before the page feed.
void CopySource(Run& run, bool finalPageFeed) {
  StartTarget(run);
  if (!run.ended) {
    ScanLoop(run);
  }
  if (run.ended) {
    return;
  }
  if (run.writer.column != 1) {
    EmitChar(run, '\n');
  }
  if (finalPageFeed && !run.ended) {
    FinalPageEnd(run);
  }
  FinishRun(run, "");
}

// Source and target stay owned by the locals here; the run only holds raw pointers to them while
// CopySource works.
int RunQex(const std::vector<std::string>& args, Platform& platform) {
  Host& host = platform.Services();
  if (args.empty()) {
    for (std::string_view line : UsageLines()) {
      host.Message(line);
    }
    return 0;
  }
  const CommandLine line = ParseCommandLine(args);
  auto run = std::make_unique<Run>();
  run->host = &host;
  run->settings.convertKeywords = line.convertKeywords;
  run->settings.sourceName = line.sourceName;
  std::unique_ptr<Source> source = platform.OpenSource(line.sourceSpelling);
  if (!source) {
    FinishRun(*run, FileNotFoundMessage(line.sourceName));
    return run->exitCode;
  }
  run->source = source.get();
  run->settings.sourceOpen = true;
  // The target name is set only once the source is open, so the not-found message is finished
  // before any target name is stored.
  run->settings.targetName = line.targetName;
  // Two spellings of one file are refused too: writing the target would truncate the source
  // being read, or with "-A" feed the output back into the input without end.
  if (SameName(line.sourceName, line.targetName) ||
      platform.SameFile(line.sourceSpelling, line.targetName, line.targetSpelling)) {
    FinishRun(*run, "QEX - Fehler: Ein- und Ausgabedatei '" + line.sourceName + "' identisch");
    return run->exitCode;
  }
  std::unique_ptr<Target> target =
      platform.OpenTarget(line.targetName, line.append, line.targetSpelling);
  if (!target) {
    FinishRun(*run,
              "QEX - Fehler beim \x99"
              "ffnen der Datei '" +
                  line.targetName + "'");
    return run->exitCode;
  }
  // The target flag and the kind are set only after a successful open, just before copying.
  run->target = target.get();
  run->settings.targetOpen = true;
  run->settings.kind = line.kind;
  CopySource(*run, line.finalPageFeed);
  return run->exitCode;
}

}  // namespace qex
