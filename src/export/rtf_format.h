#ifndef TOVRIN_EXPORT_RTF_FORMAT_H_
#define TOVRIN_EXPORT_RTF_FORMAT_H_

#include "export/document_form.h"

namespace tovrin {

// The RTF export: a blue document in one font with a centred title, a bold heading line and
// one boxed paragraph per record, its fields separated by tabs.
extern const DocumentForm kRtfForm;

}  // namespace tovrin

#endif  // TOVRIN_EXPORT_RTF_FORMAT_H_
