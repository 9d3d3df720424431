// Hands arbitrary bytes to every read-only command as the operator's log: Lookup, Score and the
// three exports must finish without a crash, keep the lookup notice within its 2000 bytes, and
// never change the log.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "export/export_run.h"
#include "fuzz_file.h"
#include "queries/lookup.h"
#include "queries/score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tovrin::fuzzing::EnterScratchDirectory();
  const std::string log(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out("F.LOG", std::ios::binary | std::ios::trunc);
    out.write(log.data(), static_cast<std::streamsize>(log.size()));
  }
  // The call to look up: the first token-ish bytes of the log, so matches happen.
  const std::string call = log.substr(0, log.find_first_of("|\r\n \t"));
  if (tovrin::Lookup("f", call).text.size() >= 2000) std::abort();
  tovrin::Lookup("F", "");
  tovrin::Score("F");
  tovrin::ExportLog(tovrin::ExportFormat::kText, "F");
  tovrin::ExportLog(tovrin::ExportFormat::kHtml, "F");
  tovrin::ExportLog(tovrin::ExportFormat::kRtf, "F");
  std::ifstream in("F.LOG", std::ios::binary);
  if (std::string(std::istreambuf_iterator<char>(in), {}) != log) std::abort();
  for (const char* scratch : {"F.BND", "F.GRD", "F.CLL"}) {
    if (access(scratch, F_OK) == 0) std::abort();
  }
  return 0;
}
