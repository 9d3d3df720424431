#ifndef TOVRIN_EXPORT_HTML_FORMAT_H_
#define TOVRIN_EXPORT_HTML_FORMAT_H_

#include "export/document_form.h"

namespace tovrin {

// The HTML export: a fragment (no html, head or body) with a title and one centred table, one
// row per record, each "|" of a record starting a new cell.
extern const DocumentForm kHtmlForm;

}  // namespace tovrin

#endif  // TOVRIN_EXPORT_HTML_FORMAT_H_
