// tovrin-cli: the window's commands from a shell, over the same core. Each command prints the
// notice the window would show and exits 0, or 1 when that notice is an error (with its text on
// standard error), or 2 on a usage mistake.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/notice.h"
#include "export/export_run.h"
#include "log/contact.h"
#include "log/record.h"
#include "platform/clock.h"
#include "queries/lookup.h"
#include "queries/score.h"

namespace {

constexpr const char kUsage[] =
    "usage: tovrin-cli COMMAND ARGUMENTS\n"
    "\n"
    "Works on the operator's files in the current directory, as the window does.\n"
    "\n"
    "commands:\n"
    "  log CALLSIGN CALL GRID BAND MODE SIGNAL   log a contact (refuses a duplicate)\n"
    "  lookup CALLSIGN CALL                      bands and grids on which CALL was worked\n"
    "  score CALLSIGN                            contacts, calls, grids and bands\n"
    "  export text|html|rtf CALLSIGN             write CALLSIGN.TXT, .HTM or .RTF\n"
    "  --help                                    this text\n"
    "\n"
    "Texts are cut as the window's fields cut them: 9 characters, 3 for the signal.\n"
    "Exit status: 0 done, 1 the command reported an error, 2 usage mistake.\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

int Report(const tovrin::Notice& notice) {
  // Written whole: a hand-edited log can put any byte, NUL included, into a notice.
  const bool error = notice.kind == tovrin::NoticeKind::kError;
  std::FILE* out = error ? stderr : stdout;
  if (error) std::fprintf(out, "%s: ", notice.caption.c_str());
  std::fwrite(notice.text.data(), 1, notice.text.size(), out);
  std::fputc('\n', out);
  return error ? 1 : 0;
}

std::string Field(const char* argument, std::size_t room) {
  return tovrin::CutToRoom(argument, room);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string_view command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "log" && argc == 8) {
    tovrin::ContactTexts texts{
        .callSign = Field(argv[2], tovrin::kCallSignRoom),
        .call = Field(argv[3], tovrin::kFieldRoom),
        .grid = Field(argv[4], tovrin::kFieldRoom),
        .signal = Field(argv[7], tovrin::kSignalRoom),
        .band = Field(argv[5], tovrin::kFieldRoom),
        .mode = Field(argv[6], tovrin::kFieldRoom),
    };
    tovrin::SystemClock clock;
    return Report(tovrin::LogContact(texts, clock));
  }
  if (command == "lookup" && argc == 4) {
    return Report(
        tovrin::Lookup(Field(argv[2], tovrin::kCallSignRoom), Field(argv[3], tovrin::kFieldRoom)));
  }
  if (command == "score" && argc == 3) {
    return Report(tovrin::Score(Field(argv[2], tovrin::kCallSignRoom)));
  }
  if (command == "export" && argc == 4) {
    std::string_view format = argv[2];
    tovrin::ExportFormat which;
    if (format == "text") {
      which = tovrin::ExportFormat::kText;
    } else if (format == "html") {
      which = tovrin::ExportFormat::kHtml;
    } else if (format == "rtf") {
      which = tovrin::ExportFormat::kRtf;
    } else {
      return Usage();
    }
    return Report(tovrin::ExportLog(which, Field(argv[3], tovrin::kCallSignRoom)));
  }
  return Usage();
}
