#ifndef TOVRIN_CONTEST_MESSAGE_LOG_H_
#define TOVRIN_CONTEST_MESSAGE_LOG_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tovrin {

// The lines a contest command tells the operator about the log (problems by record number,
// inferred day changes, times that daylight saving makes doubtful), for standard error.
// Written as they come, or held back until Flush when the command prints something before them;
// what is held beyond a megabyte goes to an unnamed temporary file, so that a log with a problem
// in every record does not fill the memory.
class MessageLog {
 public:
  explicit MessageLog(std::FILE* out, bool hold = false) : out_(out), hold_(hold) {}
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  // One line (without its line end) about record `number`: "record 12: ...".
  void Record(std::int64_t number, std::string_view text);
  // One line of its own.
  void Line(std::string_view text);

  // Writes out everything held. False when the output would not take it.
  bool Flush();

  // How many lines counted as problems (see Problem) were told.
  std::int64_t problems() const { return problems_; }
  void CountProblem() { ++problems_; }

 private:
  void Spill();

  std::FILE* out_;
  bool hold_;
  bool failed_ = false;
  std::string pending_;
  std::FILE* spill_ = nullptr;
  std::int64_t problems_ = 0;
};

}  // namespace tovrin

#endif  // TOVRIN_CONTEST_MESSAGE_LOG_H_
