#ifndef TOVRIN_BASE_FILE_ERRORS_H_
#define TOVRIN_BASE_FILE_ERRORS_H_

namespace tovrin {

// Every notice text that names a file, in one place; "%s" stands for the file's name.
inline constexpr char kOpenForReadingText[] = "Unable to open %s for reading.";
inline constexpr char kOpenForWritingText[] = "Unable to open %s for writing.";
inline constexpr char kReadAllText[] = "Unable to read all of %s.";
// Another copy held the log for the whole wait (file_lock.h), or the folder refuses record locks.
inline constexpr char kLockText[] =
    "%s is in use by another copy of Tovrin, which has held it for 10 seconds. Nothing was "
    "changed; try again.";
inline constexpr char kLockFailedText[] =
    "Unable to lock %s: its folder does not support file locks. Nothing was changed.";
// The Log command.
inline constexpr char kContactNotLoggedText[] =
    "Unable to write to %s. The contact was not logged.";
inline constexpr char kContactNotReadBackText[] =
    "The contact was written to %s but cannot be read back from it. Check the log for a byte "
    "that ends its data early.";
inline constexpr char kContactReadBackFailedText[] =
    "The contact was written to %s but the log could not be read back to count the contacts.";
// The Score command's scratch files.
inline constexpr char kCategoryFailedText[] = "Unable to write %s. The score was not tabulated.";
// The exports.
inline constexpr char kDocumentWriteFailedText[] =
    "Unable to write to %s. The document is incomplete.";
inline constexpr char kDocumentCloseFailedText[] =
    "Unable to close %s. The document may be incomplete.";
inline constexpr char kDocumentReadFailedText[] =
    "Unable to read all of %s. The document is incomplete.";
// The import of an ADI file into the log.
inline constexpr char kImportNotWrittenText[] = "Unable to write to %s. Nothing was imported.";
inline constexpr char kImportAfterEndText[] =
    "Nothing was imported: a byte in %s ends its data early, so records added after it could not "
    "be read back. Check the log for it.";
inline constexpr char kImportReadBackFailedText[] =
    "The records were written to %s but could not be read back from it.";

}  // namespace tovrin

#endif  // TOVRIN_BASE_FILE_ERRORS_H_
