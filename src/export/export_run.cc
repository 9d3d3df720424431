#include "export/export_run.h"

#include <cstdint>
#include <string>

#include "base/file_errors.h"
#include "base/text_file.h"
#include "export/document_form.h"
#include "export/html_format.h"
#include "export/rtf_format.h"
#include "export/text_format.h"
#include "log/record.h"

namespace tovrin {
namespace {

// The document is built in memory and handed to the writer in pieces of about this size, so
// the file gets a few large writes and is complete and checked when it is closed.
constexpr std::size_t kPieceSize = 1 << 16;

// What sets the three exports apart.
struct Exporter {
  const DocumentForm& form;
  std::string_view extension;
  const char* successText;
  const char* caption;
  bool beepOnError;  // only the HTML export sounds the beep, before each of its error notices
};

const Exporter& ExporterOf(ExportFormat format) {
  static const Exporter kText = {kTextForm, kTextExtension, "Text has been generated in %s.",
                                 "Text", false};
  static const Exporter kHtml = {kHtmlForm, kHtmlExtension, "HTML has been generated in %s.",
                                 "HTML", true};
  static const Exporter kRtf = {kRtfForm, kRtfExtension, "RTF has been generated in %s.", "RTF",
                                false};
  switch (format) {
    case ExportFormat::kHtml:
      return kHtml;
    case ExportFormat::kRtf:
      return kRtf;
    case ExportFormat::kText:
      break;
  }
  return kText;
}

Notice ErrorNotice(const Exporter& exporter, std::string_view pattern, std::string_view name) {
  Notice notice = FileError(pattern, name);
  notice.beep = exporter.beepOnError;
  return notice;
}

}  // namespace

Notice ExportLog(ExportFormat format, std::string_view callSignText) {
  const Exporter& exporter = ExporterOf(format);
  const std::string callSign = SanitizedField(callSignText, kCallSignRoom);
  const std::string documentFile = FileName(callSign, exporter.extension);
  const std::string logFile = FileName(callSign, kLogExtension);

  TextWriter out;
  if (!out.Open(documentFile, OpenMode::kWriteFromEmpty)) {
    return ErrorNotice(exporter, kOpenForWritingText, documentFile);
  }
  TextReader in;
  if (!in.Open(logFile, LockKind::kShared)) {
    out.Close();  // the document stays, empty
    return ErrorNotice(exporter, in.lock_busy() ? kLockText : kOpenForReadingText, logFile);
  }

  DocumentText document;
  exporter.form.head(document, callSign);
  // Every token is one record, whatever it holds; the number counts tokens and never wraps.
  RecordNumber number;
  in.ForEachToken(kLineRoom, [&](std::string_view token) {
    exporter.form.record(document, token, number.Next());
    if (document.size() < kPieceSize) return true;
    out.WriteBytes(document.text());
    document.Clear();
    return out.ok();  // a full disk: no use reading the rest of the log
  });
  exporter.form.tail(document);
  out.WriteBytes(document.text());
  const bool written = out.Flush();
  const bool closed = out.Close();
  if (!written) return ErrorNotice(exporter, kDocumentWriteFailedText, documentFile);
  if (!closed) return ErrorNotice(exporter, kDocumentCloseFailedText, documentFile);
  if (in.read_error()) return ErrorNotice(exporter, kDocumentReadFailedText, logFile);
  return {WithName(exporter.successText, documentFile), exporter.caption, NoticeKind::kPlain};
}

}  // namespace tovrin
