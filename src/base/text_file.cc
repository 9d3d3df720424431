#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace tovrin {
namespace {

// How the reader sees each byte of a text file.
enum ByteClass : unsigned char { kTokenByte, kSpaceByte, kDroppedByte, kEndOfDataByte };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
  std::array<unsigned char, 256> classes{};
  for (unsigned char c : {0x09, 0x0A, 0x0B, 0x0C, 0x20}) classes[c] = kSpaceByte;
  classes[0x0D] = kDroppedByte;  // a carriage return is dropped wherever it stands
  classes[0x1A] = kEndOfDataByte;
  return classes;
}
constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

inline unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

// Whether any of the eight bytes at `p` is below 0x21 (bytes from 0x80 up never count).
inline bool HasByteBelow0x21(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  return ((word - kOnes * 0x21) & ~word & (kOnes * 0x80)) != 0;
}

constexpr std::size_t kWriteBufferLimit = 1 << 16;

}  // namespace

bool TextReader::Open(const std::string& path, LockKind lock, std::chrono::milliseconds wait) {
  Close();
  // Non-blocking, so that a FIFO under a log's name cannot hang the open.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  owns_fd_ = true;
  open_error_ = fd_ < 0 ? errno : 0;
  lock_busy_ = false;
  struct stat info;
  if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
    // Only regular files are read: a device such as /dev/zero would never end.
    open_error_ = EINVAL;
    Close();
  }
  if (fd_ >= 0) {
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // A folder that does not support record locks at all is still read, unlocked: only the
    // commands that write refuse to work without the lock.
    const LockResult locked = LockWholeFile(fd_, lock, wait);
    if (locked == LockResult::kBusy) {
      open_error_ = EWOULDBLOCK;
      lock_busy_ = true;
      Close();
    }
  }
  Reset(fd_ >= 0);
  return fd_ >= 0;
}

bool TextReader::OpenDescriptor(int fd) {
  Close();
  fd_ = fd;
  owns_fd_ = false;
  open_error_ = fd_ < 0 ? EBADF : 0;
  lock_busy_ = false;
  Reset(fd_ >= 0);
  return fd_ >= 0;
}

void TextReader::Reset(bool opened) {
  read_error_ = false;
  ended_early_ = false;
  pos_ = end_ = 0;
  block_offset_ = token_offset_ = 0;
  data_ended_ = !opened;
  state_ = opened ? StreamState::kGood : StreamState::kFailed;
}

void TextReader::Close() {
  if (fd_ >= 0 && owns_fd_) ::close(fd_);
  fd_ = -1;
}

bool TextReader::Refill() {
  if (data_ended_) return false;
  block_offset_ += end_;
  pos_ = end_ = 0;
  ssize_t got;
  do {
    got = ::pread(fd_, block_, kBlockSize, static_cast<off_t>(block_offset_));
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    if (got < 0) read_error_ = true;
    data_ended_ = true;
    return false;
  }
  end_ = static_cast<std::size_t>(got);
  return true;
}

// A byte 0x1A at pos_: nothing from here on is data.
void TextReader::EndData() {
  data_ended_ = true;
  ended_early_ = true;
  end_ = pos_;
}

std::optional<std::string_view> TextReader::ReadToken(std::span<char> buffer) {
  if (buffer.empty()) return std::nullopt;
  buffer[0] = '\0';
  if (state_ != StreamState::kGood) {
    state_ = StreamState::kFailed;
    return std::nullopt;
  }
  // Skip whitespace (and dropped carriage returns) up to the token.
  for (;;) {
    while (pos_ < end_ && ClassOf(block_[pos_]) == kSpaceByte) ++pos_;
    if (pos_ == end_) {
      if (Refill()) continue;
      state_ = StreamState::kFailed;
      return std::nullopt;
    }
    const unsigned char kind = ClassOf(block_[pos_]);
    if (kind == kTokenByte) break;
    if (kind == kDroppedByte) {
      ++pos_;
      continue;
    }
    EndData();
    state_ = StreamState::kFailed;
    return std::nullopt;
  }
  token_offset_ = block_offset_ + pos_;
  char* const out = buffer.data();
  const std::size_t keep = buffer.size() - 1;
  std::size_t length = 0;
  for (;;) {
    // Take the run of plain token bytes in one go: every byte that ends or interrupts a token
    // (whitespace, CR, 0x1A) is below 0x21, which eight bytes at a time can rule out.
    const char* const from = block_ + pos_;
    const char* const end = block_ + end_;
    const char* run = from;
    while (end - run >= 8 && !HasByteBelow0x21(run)) run += 8;
    while (run < end && ClassOf(*run) == kTokenByte) ++run;
    const std::size_t take = std::min(static_cast<std::size_t>(run - from), keep - length);
    std::memcpy(out + length, from, take);
    length += take;  // the rest of an overlong token is skipped
    pos_ = static_cast<std::size_t>(run - block_);
    if (run == end) {
      if (Refill()) continue;
      state_ = StreamState::kAtEnd;
      break;
    }
    const unsigned char kind = ClassOf(*run);
    if (kind == kSpaceByte) break;  // left for the next read, which skips it
    if (kind == kDroppedByte) {
      ++pos_;
      continue;
    }
    EndData();
    state_ = StreamState::kAtEnd;
    break;
  }
  out[length] = '\0';
  return std::string_view(out, length);
}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Open(const std::string& path, OpenMode mode) {
  Close();
  error_ = 0;
  open_failed_ = false;
  last_byte_on_open_.reset();
  end_offset_ = 0;
  pending_.clear();
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
  if (mode == OpenMode::kWriteFromEmpty) flags |= O_TRUNC;
  if (mode == OpenMode::kAppend) flags |= O_APPEND;
  if (mode == OpenMode::kScratch)
    flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  if (mode == OpenMode::kRead) {
    open_failed_ = true;
    error_ = EINVAL;
    return false;
  }
  // A scratch file's name may be taken again between the removal and the creation (another Score
  // of the same callsign); a few tries settle it.
  constexpr int kScratchTries = 8;
  for (int tries = 0;; ++tries) {
    if (mode == OpenMode::kScratch) ::unlink(path.c_str());
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ >= 0 || mode != OpenMode::kScratch || errno != EEXIST || tries == kScratchTries) break;
  }
  if (fd_ < 0) {
    open_failed_ = true;
    error_ = errno;
    return false;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  struct stat info;
  if (mode == OpenMode::kAppend && ::fstat(fd_, &info) == 0 && info.st_size > 0) {
    char last;
    // Reading needs a second descriptor: this one is write-only.
    int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (reader >= 0) {
      if (::pread(reader, &last, 1, info.st_size - 1) == 1) last_byte_on_open_ = last;
      ::close(reader);
    }
  }
  return true;
}

// A disk that fills up in the middle of a write leaves a fragment of a line at the end of the
// file, which would read back as a broken record. Cut it off again, unless someone else has
// appended since (the file then no longer ends with the fragment).
void TextWriter::TakeBackPartialWrite(std::size_t written) {
  struct stat info;
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0 || ::fstat(fd_, &info) != 0 || info.st_size != at) return;
  if (::ftruncate(fd_, at - static_cast<off_t>(written)) != 0) return;
}

void TextWriter::Fail(int error) {
  if (error_ == 0) error_ = error;
}

void TextWriter::Write(std::string_view text) {
  if (!ok()) return;
  for (;;) {
    std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) break;
    pending_.append(text.data(), lineEnd).append("\r\n");
    text.remove_prefix(lineEnd + 1);
  }
  pending_.append(text);
  if (pending_.size() >= kWriteBufferLimit) Flush();
}

bool TextWriter::Flush() {
  if (!ok()) {
    pending_.clear();
    return false;
  }
  std::size_t done = 0;
  while (done < pending_.size()) {
    ssize_t wrote = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Fail(wrote < 0 ? errno : EIO);
      if (done > 0) TakeBackPartialWrite(done);
      pending_.clear();
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  pending_.clear();
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at >= 0) end_offset_ = static_cast<std::uint64_t>(at);
  return true;
}

bool TextWriter::Sync() {
  if (!Flush()) return false;
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
  return ok();
}

bool TextWriter::Close() {
  if (fd_ < 0) return error_ == 0;
  Flush();
  if (::close(fd_) != 0) Fail(errno);
  fd_ = -1;
  return error_ == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT; }

}  // namespace tovrin
