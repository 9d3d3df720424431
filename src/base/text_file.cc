#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

namespace tovrin {
namespace {

// How the reader sees each byte of a text file. Whitespace and a dropped CR are both skipped
// between tokens.
enum ByteClass : unsigned char {
  kTokenByte = 0,
  kSpaceByte = 1,
  kDroppedByte = 2,
  kEndOfDataByte = 4,
};
constexpr unsigned char kSkippedBetweenTokens = kSpaceByte | kDroppedByte;

constexpr std::array<unsigned char, 256> MakeByteClasses() {
  std::array<unsigned char, 256> classes{};
  for (unsigned char c : {0x09, 0x0A, 0x0B, 0x0C, 0x20}) classes[c] = kSpaceByte;
  classes[0x0D] = kDroppedByte;  // a carriage return is dropped wherever it stands
  classes[0x1A] = kEndOfDataByte;
  return classes;
}
constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

inline unsigned char ClassOf(char c) { return kByteClasses[static_cast<unsigned char>(c)]; }

// The first byte in [p, end) below 0x21 (bytes from 0x80 up never count), or end. Sixteen bytes
// at a time where the processor has SSE2 (every x86-64 does), else eight.
inline const char* FindByteBelow0x21(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes));
    if (found != 0) return p + std::countr_zero(static_cast<unsigned>(found));
    p += 16;
  }
#else
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (((word - kOnes * 0x21) & ~word & (kOnes * 0x80)) != 0) break;
    p += 8;
  }
#endif
  while (p < end && static_cast<unsigned char>(*p) >= 0x21) ++p;
  return p;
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
  std::optional<std::string_view> token = NextToken(buffer.size());
  const std::size_t length = token ? token->size() : 0;
  if (length > 0) std::memcpy(buffer.data(), token->data(), length);
  buffer[length] = '\0';
  if (!token) return std::nullopt;
  return std::string_view(buffer.data(), length);
}

std::optional<std::string_view> TextReader::NextToken(std::size_t room) {
  if (room == 0) return std::nullopt;
  if (state_ != StreamState::kGood) {
    state_ = StreamState::kFailed;
    return std::nullopt;
  }
  // Skip whitespace and dropped carriage returns up to the token.
  for (;;) {
    while (pos_ < end_ && (ClassOf(block_[pos_]) & kSkippedBetweenTokens) != 0) ++pos_;
    if (pos_ == end_) {
      if (Refill()) continue;
      state_ = StreamState::kFailed;
      return std::nullopt;
    }
    if (ClassOf(block_[pos_]) == kTokenByte) break;
    EndData();
    state_ = StreamState::kFailed;
    return std::nullopt;
  }
  token_offset_ = block_offset_ + pos_;
  const std::size_t keep = room - 1;

  // The common token lies whole in the block and ends at whitespace, at a CR before whitespace
  // (a CR LF line end) or at a 0x1A: it is handed out where it lies, without a copy. Every byte
  // that can end or interrupt a token is below 0x21, which a wide scan rules out.
  const char* const start = block_ + pos_;
  const char* const end = block_ + end_;
  for (const char* run = start;;) {
    run = FindByteBelow0x21(run, end);
    if (run == end) break;
    const unsigned char kind = ClassOf(*run);
    if (kind == kTokenByte) {  // a control byte or NUL inside the token
      ++run;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(run - start);
    if (kind == kSpaceByte) {
      pos_ += length;
    } else if (kind == kEndOfDataByte) {
      pos_ += length;
      EndData();
      state_ = StreamState::kAtEnd;
    } else if (run + 1 < end && ClassOf(run[1]) == kSpaceByte) {
      pos_ += length + 1;  // the CR is dropped; the whitespace is left for the next read
    } else {
      break;  // a CR inside the token, or at the block's end: the careful way below
    }
    return std::string_view(start, std::min(length, keep));
  }

  // The careful way: the token crosses into the next block or holds a CR, which is dropped. It is
  // put together in a buffer of its own; the rest of an overlong token is skipped.
  if (assembly_room_ < keep) {
    assembly_ = std::make_unique<char[]>(keep + kReadAhead);
    assembly_room_ = keep;
  }
  char* const out = assembly_.get();
  std::size_t length = 0;
  for (;;) {
    const char* const from = block_ + pos_;
    const char* const blockEnd = block_ + end_;
    const char* run = from;
    for (;;) {
      run = FindByteBelow0x21(run, blockEnd);
      if (run == blockEnd || ClassOf(*run) != kTokenByte) break;
      ++run;
    }
    const std::size_t take = std::min(static_cast<std::size_t>(run - from), keep - length);
    if (take > 0) std::memcpy(out + length, from, take);
    length += take;
    pos_ = static_cast<std::size_t>(run - block_);
    if (run == blockEnd) {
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
  return std::string_view(out, length);
}

TextWriter::~TextWriter() { Close(); }

bool TextWriter::Open(const std::string& path, OpenMode mode) {
  Close();
  error_ = 0;
  open_failed_ = false;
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

void TextWriter::WriteBytes(std::string_view bytes) {
  if (!ok()) return;
  if (pending_.empty() && bytes.size() >= kWriteBufferLimit) {
    // A large piece goes to the file straight from the caller's memory.
    WriteOut(bytes);
    return;
  }
  pending_.append(bytes);
  if (pending_.size() >= kWriteBufferLimit) Flush();
}

bool TextWriter::WriteOut(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      Fail(wrote < 0 ? errno : EIO);
      if (done > 0) TakeBackPartialWrite(done);
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool TextWriter::Flush() {
  if (!ok()) {
    pending_.clear();
    return false;
  }
  const bool wrote = WriteOut(pending_);
  pending_.clear();
  return wrote;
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
