#include "queries/category_file.h"

#include <utility>

#include "log/record.h"

namespace tovrin {

CategoryFile::CategoryFile(std::string name) : name_(std::move(name)) {
  writer_.Open(name_, OpenMode::kWriteFromEmpty);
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
  const bool written = writer_.Close();
  std::optional<std::int64_t> total;
  if (written) {
    TextReader reader(name_);
    char temp[kFieldRoom];
    std::int64_t count = 0;
    while (reader.ReadToken(temp)) ++count;
    if (reader.open_error() == 0 && !reader.read_error()) total = count;
  }
  // Whether the deletion worked is not the score's concern: a file left behind is emptied
  // again by the next tabulation of its name.
  RemoveFile(name_);
  deleted_ = true;
  return total;
}

}  // namespace tovrin
