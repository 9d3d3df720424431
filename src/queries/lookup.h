#ifndef TOVRIN_QUERIES_LOOKUP_H_
#define TOVRIN_QUERIES_LOOKUP_H_

#include <string_view>

#include "base/notice.h"

namespace tovrin {

// The Lookup command: every band and grid on which `call` was worked, in log order. Both texts
// are as the window reads them (longer ones are cut to 9 characters); both are sanitized here.
Notice Lookup(std::string_view callSign, std::string_view call);

}  // namespace tovrin

#endif  // TOVRIN_QUERIES_LOOKUP_H_
