#include "export/export_run.h"

namespace tovrin {

Notice ExportLog(ExportFormat, std::string_view) { return {"", "Error", NoticeKind::kError}; }

}  // namespace tovrin
