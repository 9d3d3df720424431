#ifndef TOVRIN_TESTS_EXPORT_GOLDEN_H_
#define TOVRIN_TESTS_EXPORT_GOLDEN_H_

#include <string>

#include "support/temp_dir.h"

namespace tovrin::testing {

// A file of tests/export/golden: the fixture logs ("mixed.log", "empty.log") and the documents
// expected from them, with their CR LF line ends.
inline std::string Golden(const std::string& name) {
  return ReadFile(std::string(TOVRIN_EXPORT_GOLDEN_DIR) + "/" + name);
}

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_EXPORT_GOLDEN_H_
