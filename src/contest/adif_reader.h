#ifndef TOVRIN_CONTEST_ADIF_READER_H_
#define TOVRIN_CONTEST_ADIF_READER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrin {

// One record of an ADI file: its fields by name (upper case), in file order.
struct AdifRecord {
  std::int64_t number = 0;  // 1 for the first record of the file
  std::vector<std::pair<std::string, std::string>> fields;

  // The data of the field `name` (upper case), or nullopt.
  std::optional<std::string_view> Get(std::string_view name) const;
};

struct AdifFile {
  std::vector<AdifRecord> records;
  // What makes the file unreadable, naming the record ("record 3: ..."), or nullopt.
  std::optional<std::string> mistake;
};

// Reads an ADI file (ADIF 3, the tagged form): an optional header ended by <EOH>, then records
// of fields "<NAME:LENGTH[:TYPE]>DATA" each ended by <EOR>. Names are read in either case, text
// between fields is skipped. A field whose length is not a number or runs past the end, a tag
// that does not close, or fields after the last <EOR> make the whole file a mistake.
AdifFile ReadAdi(std::string_view text);

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_ADIF_READER_H_
