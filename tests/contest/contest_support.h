#ifndef TOVRIN_TESTS_CONTEST_CONTEST_SUPPORT_H_
#define TOVRIN_TESTS_CONTEST_CONTEST_SUPPORT_H_

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "contest/message_log.h"
#include "contest/wall_clock.h"
#include "support/temp_dir.h"

namespace tovrin::testing {

// A file of tests/contest/fixtures, byte for byte.
inline std::string Fixture(const std::string& name) {
  return ReadFile(std::string(TOVRIN_CONTEST_FIXTURES) + "/" + name);
}

// Messages caught in memory rather than on standard error.
class CaughtMessages {
 public:
  explicit CaughtMessages(bool hold = false)
      : stream_(open_memstream(&buffer_, &size_)), log_(new MessageLog(stream_, hold)) {}
  ~CaughtMessages() {
    log_.reset();  // it flushes into the stream, which must still be open
    std::fclose(stream_);
    std::free(buffer_);
  }
  MessageLog& log() { return *log_; }
  std::string Text() {
    log_->Flush();
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
  std::unique_ptr<MessageLog> log_;
};

// A clock that always tells the same moment.
class FixedWallClock : public WallClock {
 public:
  explicit FixedWallClock(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t UnixSeconds() override { return seconds_; }

 private:
  std::int64_t seconds_;
};

}  // namespace tovrin::testing

#endif  // TOVRIN_TESTS_CONTEST_CONTEST_SUPPORT_H_
