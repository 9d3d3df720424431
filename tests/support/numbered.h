#ifndef TOVRIN_TESTS_SUPPORT_NUMBERED_H_
#define TOVRIN_TESTS_SUPPORT_NUMBERED_H_

#include <string>
#include <string_view>

namespace tovrin::testing {

// `stem` followed by the decimal digits of `n`, as in "C17". Built by appending: the shorter
// "C" + std::to_string(n) meets a false -Wrestrict warning of GCC 12 in optimised builds.
inline std::string Numbered(std::string_view stem, long long n) {
  std::string text(stem);
  text += std::to_string(n);
  return text;
}

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_SUPPORT_NUMBERED_H_
