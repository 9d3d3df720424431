// Reads arbitrary bytes as an ADI file from another logger: the reader must give records or a
// mistake, never crash or read past the text, and every field it gives must lie in the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "contest/adif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tovrin::AdifFile file = tovrin::ReadAdi(text);
  std::int64_t number = 0;
  for (const tovrin::AdifRecord& record : file.records) {
    if (record.number != ++number) std::abort();  // numbered from 1, in file order
    for (const auto& [name, value] : record.fields) {
      if (name.empty() || name.size() + value.size() > size) std::abort();
      if (record.Get(name) == std::nullopt) std::abort();
    }
  }
  return 0;
}
