#ifndef TOVRIN_CONTEST_HELD_BODY_H_
#define TOVRIN_CONTEST_HELD_BODY_H_

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tovrin {

// The body of a document whose header can only be written once the body is done (the Cabrillo
// file's claimed score needs the whole log), held in an unnamed scratch file beside the document
// and then copied behind the header. The log is so read once, and the memory stays the same
// whatever the size of the log. The scratch file has no name, so nothing is left behind, even
// when the program is stopped half-way.
class HeldBody {
 public:
  HeldBody() = default;
  ~HeldBody();
  HeldBody(const HeldBody&) = delete;
  HeldBody& operator=(const HeldBody&) = delete;

  // Makes the scratch file in the current directory, or else in the system's temporary one.
  bool Open();
  // Adds `bytes` as they are (line ends included). A failure is kept, and told by CopyTo.
  void Write(std::string_view bytes);
  // Copies all that was written to the file open on `fd`, at its offset. False when a write or
  // the copy failed.
  bool CopyTo(int fd);

 private:
  int fd_ = -1;
  std::FILE* fallback_ = nullptr;  // owns fd_ when the scratch file came from tmpfile()
  bool failed_ = false;
  std::uint64_t size_ = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_HELD_BODY_H_
