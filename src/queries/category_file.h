#ifndef TOVRIN_QUERIES_CATEGORY_FILE_H_
#define TOVRIN_QUERIES_CATEGORY_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_file.h"

namespace tovrin {

// The scratch file of one score tabulation, the callsign followed by ".BND", ".GRD" or ".CLL".
// It lives only while its tabulation runs: created afresh (a stale file, a link or a FIFO of that
// name is removed first, and nothing it pointed to is touched),
// given each distinct value on a line of its own, counted back, and deleted. The file stays open
// for appending in between, so a new value costs a buffered write and no open or close.
class CategoryFile {
 public:
  explicit CategoryFile(std::string name);
  // Deletes the file if CountBackAndDelete has not, so none is left behind on any path.
  ~CategoryFile();
  CategoryFile(const CategoryFile&) = delete;
  CategoryFile& operator=(const CategoryFile&) = delete;

  const std::string& name() const { return name_; }

  // Appends `value` and a line end.
  void Add(std::string_view value);

  // Closes the file, counts the values that read back from it, and deletes it. Returns nullopt
  // when the file could not be created, written or read back, so that no count made from a
  // broken file passes for a score.
  std::optional<std::int64_t> CountBackAndDelete();

 private:
  std::string name_;
  TextWriter writer_;
  bool deleted_ = false;
};

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_CATEGORY_FILE_H_
