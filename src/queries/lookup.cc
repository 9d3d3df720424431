#include "queries/lookup.h"

namespace tovrin {

Notice Lookup(std::string_view, std::string_view) { return {"", "Callsign Lookup"}; }

}  // namespace tovrin
