#include "contest/message_log.h"

namespace tovrin {
namespace {

constexpr std::size_t kHoldInMemory = 1 << 20;
constexpr std::size_t kWriteOut = 1 << 16;

bool Put(std::FILE* out, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

}  // namespace

MessageLog::~MessageLog() {
  Flush();
  if (spill_ != nullptr) std::fclose(spill_);
}

void MessageLog::Record(std::int64_t number, std::string_view text) {
  pending_.append("record ").append(std::to_string(number)).append(": ").append(text).append("\n");
  Spill();
}

void MessageLog::Line(std::string_view text) {
  pending_.append(text).append("\n");
  Spill();
}

void MessageLog::Spill() {
  if (!hold_) {
    if (pending_.size() >= kWriteOut) Flush();
    return;
  }
  if (pending_.size() < kHoldInMemory) return;
  if (spill_ == nullptr) spill_ = std::tmpfile();
  if (spill_ == nullptr || !Put(spill_, pending_)) {
    // No room for a temporary file: tell what there is now rather than lose it.
    failed_ |= !Put(out_, pending_);
  }
  pending_.clear();
}

bool MessageLog::Flush() {
  if (spill_ != nullptr) {
    std::rewind(spill_);
    char block[1 << 14];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, spill_)) > 0;) {
      failed_ |= !Put(out_, std::string_view(block, got));
    }
    std::fclose(spill_);
    spill_ = nullptr;
  }
  failed_ |= !Put(out_, pending_);
  pending_.clear();
  failed_ |= std::fflush(out_) != 0;
  return !failed_;
}

}  // namespace tovrin
