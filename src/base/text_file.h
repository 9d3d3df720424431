#ifndef TOVRIN_BASE_TEXT_FILE_H_
#define TOVRIN_BASE_TEXT_FILE_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/file_lock.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tovrin {

// The three ways the program opens a file.
enum class OpenMode {
  kRead,            // every read of a log or a category file; a missing file fails
  kWriteFromEmpty,  // the exports and the category files: created, or cut to length 0
  kAppend,          // created if missing; writes go to the end
  // Score's scratch files: the name is removed, then the file is created afresh, never through a
  // link and never waiting on a FIFO, and opened for reading too, so that it is counted back
  // through its own descriptor even if another Score of the same callsign takes the name.
  kScratch,
};

// The stream states of the token reader.
enum class StreamState { kGood, kAtEnd, kFailed };

// Reads a text file back token by token, the one way every command reads a log.
//
// Text-file rules: every carriage return is dropped wherever it stands, and a byte 0x1A ends the
// data. Whitespace is exactly tab, line feed, 0x0B, 0x0C, carriage return and space; every other
// byte (NUL, control characters, bytes above 0x7F) belongs to a token.
//
// The file is read in large blocks, so a pass over a log runs near the speed of reading it.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(const std::string& path, LockKind lock = LockKind::kNone) {
    Open(path, lock);
  }
  ~TextReader() { Close(); }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens `path` for reading from its first byte. Only a regular file opens; anything else (a
  // device, a FIFO, a directory) fails with EINVAL, as it would never end or never be a log. A
  // successful open makes the stream good, whatever state it was in before; a failed one makes it
  // failed. With a `lock`, the open waits for it (see file_lock.h) and fails when it cannot be
  // had: lock_busy() then tells that another copy held the file all along.
  bool Open(const std::string& path, LockKind lock = LockKind::kNone,
            std::chrono::milliseconds wait = kLockWait);
  // Reads the file open on `fd` from its first byte, without taking over the descriptor: the
  // Log command reads its log through the descriptor that holds the lock.
  bool OpenDescriptor(int fd);
  void Close();

  // The stream test: true while the stream is good or at end.
  bool ok() const { return state_ != StreamState::kFailed; }
  StreamState state() const { return state_; }
  // errno of the last failed open (ENOENT for a missing file), 0 after a successful one.
  int open_error() const { return open_error_; }
  // True when the system refused a read after a successful open; the data then ended there.
  bool read_error() const { return read_error_; }
  // True when the open failed because another copy held a conflicting lock for the whole wait.
  bool lock_busy() const { return lock_busy_; }
  // True when a byte 0x1A ended the data before the end of the file.
  bool ended_early() const { return ended_early_; }

  // Reads the next token into `buffer` as a zero-terminated text and returns it. Returns nullopt
  // (the buffer holding the empty text) when no token is left; the stream is then failed.
  // A token longer than buffer.size() - 1 bytes is cut to that length and the rest of it is
  // skipped, so it is still one token and its tail never reads as another record.
  std::optional<std::string_view> ReadToken(std::span<char> buffer);

  // Bytes that may be read past the end of a token that NextToken or ForEachToken hands out (they
  // hold nothing of the token), so that a caller may take a token's fields a word at a time.
  static constexpr std::size_t kReadAhead = 64;

  // The same token rules without the copy: the next token, cut to room - 1 bytes, as a view that
  // stays valid until the next read or Close.
  std::optional<std::string_view> NextToken(std::size_t room);

  // The passes over a whole log: calls each(token) for the remaining tokens, each cut to room - 1
  // bytes, until the data ends or `each` answers false. The same tokens NextToken would give,
  // only faster: a run of ordinary records (tokens ended by CR LF or LF, whole in the block) is
  // taken in a tight loop, and anything else the careful way.
  template <typename Each>
  void ForEachToken(std::size_t room, Each&& each);

  // Offset in the file of the first byte of the token read last.
  std::uint64_t token_offset() const { return token_offset_; }

 private:
  static constexpr std::size_t kBlockSize = 1 << 16;

  bool Refill();
  void EndData();
  // For the 64 bytes of a chunk: bit i set for each byte i below 0x21 (one that may end a
  // token); and whether the only such bytes are LF and CR before an LF (the byte after the
  // chunk looked at too), as in a log of ordinary records.
  struct ChunkMasks {
    std::uint64_t special = 0;
    bool plain = true;
  };
  static ChunkMasks MasksOf(const char* p);

  void Reset(bool opened);

  int fd_ = -1;
  bool owns_fd_ = false;
  StreamState state_ = StreamState::kFailed;
  int open_error_ = 0;
  bool read_error_ = false;
  bool lock_busy_ = false;
  bool ended_early_ = false;
  bool data_ended_ = true;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::uint64_t block_offset_ = 0;  // file offset of block_[0]
  std::uint64_t token_offset_ = 0;
  std::unique_ptr<char[]> assembly_;  // a token that crosses blocks or holds a CR
  std::size_t assembly_room_ = 0;
  char block_[kBlockSize + kReadAhead] = {};
};

// The masks of the 64 bytes at `p`; p[64] is read too.
inline TextReader::ChunkMasks TextReader::MasksOf(const char* p) {
  ChunkMasks masks;
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(0x20);
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  __m128i odd = _mm_setzero_si128();
  for (std::size_t i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i + 1));
    const __m128i special = _mm_cmpeq_epi8(_mm_min_epu8(bytes, limit), bytes);
    const __m128i isCr = _mm_cmpeq_epi8(bytes, cr);
    const __m128i lineEnd = _mm_or_si128(isCr, _mm_cmpeq_epi8(bytes, lf));
    // A byte below 0x21 that is neither CR nor LF, or a CR with no LF after it.
    odd = _mm_or_si128(odd, _mm_andnot_si128(lineEnd, special));
    odd = _mm_or_si128(odd, _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), isCr));
    masks.special |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(special))} << (16 * i);
  }
  masks.plain = _mm_movemask_epi8(odd) == 0;
#else
  for (std::size_t i = 0; i < 64; ++i) {
    const auto byte = static_cast<unsigned char>(p[i]);
    const bool special = byte < 0x21;
    masks.special |= std::uint64_t{special} << i;
    if (special && byte != '\n' && (byte != '\r' || p[i + 1] != '\n')) masks.plain = false;
  }
#endif
  return masks;
}

template <typename Each>
void TextReader::ForEachToken(std::size_t room, Each&& each) {
  if (room == 0) return;
  const std::size_t keep = room - 1;
  constexpr std::size_t kChunk = 64;
  for (;;) {
    // Ordinary records go 64 bytes at a time: where the only bytes below 0x21 in a chunk are CR
    // and LF and every CR is followed by an LF, the tokens are exactly the runs between them,
    // found from bit masks of the chunk. Any other chunk, and a token that reaches the block's
    // end, is left to NextToken, which takes one token the careful way.
    if (state_ == StreamState::kGood) {
      std::size_t base = pos_;
      std::size_t start = 0;
      bool inToken = false;
      bool afterSpecial = true;  // pos_ is the start of a token or a byte between tokens
      while (base + kChunk < end_) {
        const char* const p = block_ + base;
        const ChunkMasks masks = MasksOf(p);
        if (!masks.plain) break;
        const std::uint64_t special = masks.special;
        const std::uint64_t previousSpecial = special << 1 | std::uint64_t{afterSpecial};
        std::uint64_t starts = ~special & previousSpecial;
        std::uint64_t ends = special & ~previousSpecial;
        for (;;) {
          if (!inToken) {
            if (starts == 0) break;
            start = base + static_cast<std::size_t>(std::countr_zero(starts));
            starts &= starts - 1;
            inToken = true;
          } else {
            if (ends == 0) break;
            const std::size_t end = base + static_cast<std::size_t>(std::countr_zero(ends));
            ends &= ends - 1;
            inToken = false;
            const std::size_t length = end - start;
            pos_ = end;
            token_offset_ = block_offset_ + start;
            if (!each(std::string_view(block_ + start, length < keep ? length : keep))) return;
          }
        }
        afterSpecial = (special >> 63) != 0;
        base += kChunk;
      }
      pos_ = inToken ? start : base;
    }
    std::optional<std::string_view> token = NextToken(room);
    if (!token || !each(*token)) return;
  }
}

// Writes a text file; each line feed written is stored as CR LF. Output is buffered and reaches
// the file on Flush, Sync or Close, each of which hands it over in as few writes as possible
// (a record line of the log always in one). Unlike the streams of old, every failure is kept:
// a writer that could not open, write, sync or close says so, and the commands report it.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(const std::string& path, OpenMode mode) { Open(path, mode); }
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // `mode` is kWriteFromEmpty, kAppend or kScratch. A created file gets ordinary read and write
  // permission (0666 less the umask). The open never waits: a FIFO with no reader is refused
  // (ENXIO), as a document cannot be written to it; a link the operator made is followed, as
  // the shell's redirection follows it (but never for kScratch).
  bool Open(const std::string& path, OpenMode mode);

  // Buffers `text`, each "\n" as CR LF. Writing to a failed writer does nothing.
  void Write(std::string_view text);
  // Buffers `bytes` as they are, for a caller that writes its own CR LF line ends.
  void WriteBytes(std::string_view bytes);
  // Hands the buffered bytes to the file. False when this or any earlier step failed.
  bool Flush();
  // Flush, then make the file's data durable on the disk.
  bool Sync();
  // Flush and close. False when this or any earlier step failed.
  bool Close();

  // Open and nothing has failed so far.
  bool ok() const { return fd_ >= 0 && error_ == 0; }
  // errno of the first failure (0 when none).
  int error() const { return error_; }
  // Whether the failure, if any, came from opening the file rather than writing it.
  bool open_failed() const { return open_failed_; }
  // The open file, for reading back a kScratch file; -1 when none.
  int descriptor() const { return fd_; }

 private:
  void Fail(int error);
  bool WriteOut(std::string_view bytes);
  void TakeBackPartialWrite(std::size_t written);

  int fd_ = -1;
  int error_ = 0;
  bool open_failed_ = false;
  std::string pending_;
};

// Deletes a file by name; true when it is gone.
bool RemoveFile(const std::string& path);

}  // namespace tovrin

#endif  // TOVRIN_BASE_TEXT_FILE_H_
