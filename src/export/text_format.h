#ifndef TOVRIN_EXPORT_TEXT_FORMAT_H_
#define TOVRIN_EXPORT_TEXT_FORMAT_H_

#include "export/document_form.h"

namespace tovrin {

// The plain-text export: a centred title, then an aligned table with one 70-character line per
// record, every value right-aligned in a column of 10.
extern const DocumentForm kTextForm;

}  // namespace tovrin

#endif  // TOVRIN_EXPORT_TEXT_FORMAT_H_
