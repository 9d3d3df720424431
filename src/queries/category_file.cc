#include "queries/category_file.h"

#include <utility>

#include "log/record.h"

namespace tovrin {

CategoryFile::CategoryFile(std::string name) : name_(std::move(name)) {
  writer_.Open(name_, OpenMode::kScratch);
}

CategoryFile::~CategoryFile() {
  if (deleted_) return;
  writer_.Close();
  RemoveFile(name_);
}

void CategoryFile::Add(std::string_view value) {
  writer_.Write(value);
  writer_.Write("\n");
}

std::optional<std::int64_t> CategoryFile::CountBackAndDelete() {
  std::optional<std::int64_t> total;
  if (writer_.Flush()) {
    // Through the file's own descriptor: the name may already be another Score's file.
    TextReader reader;
    reader.OpenDescriptor(writer_.descriptor());
    char temp[kFieldRoom];
    std::int64_t count = 0;
    while (reader.ReadToken(temp)) ++count;
    if (!reader.read_error()) total = count;
  }
  if (!writer_.Close()) total.reset();
  // Whether the deletion worked is not the score's concern: a file left behind is emptied
  // again by the next tabulation of its name.
  RemoveFile(name_);
  deleted_ = true;
  return total;
}

}  // namespace tovrin
