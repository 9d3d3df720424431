// Reads arbitrary bytes as a log: the token reader, and the fast pass over a whole log, must
// agree with a plain in-memory reading of the text-file rules, never overrun a buffer, and the
// field splits must account for every byte of each token.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"
#include "fuzz_file.h"
#include "log/record.h"

namespace {

bool IsSpace(unsigned char c) { return c == 9 || c == 10 || c == 11 || c == 12 || c == 32; }

// The rules stated once more, as simply as possible: CR dropped, 0x1A ends the data.
std::vector<std::string> ReferenceTokens(const std::uint8_t* data, std::size_t size,
                                         std::size_t keep) {
  std::vector<std::string> tokens;
  std::string current;
  bool inToken = false;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned char c = data[i];
    if (c == 0x0D) continue;
    if (c == 0x1A) break;
    if (IsSpace(c)) {
      if (inToken) tokens.push_back(current);
      current.clear();
      inToken = false;
      continue;
    }
    inToken = true;
    if (current.size() < keep) current.push_back(static_cast<char>(c));
  }
  if (inToken) tokens.push_back(current);
  return tokens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the caller's buffer size, from 1 byte up to past a record line.
  std::size_t room = size > 0 ? 1 + data[0] % 220 : 200;
  std::string path = tovrin::fuzzing::FileWith(data, size);

  tovrin::TextReader reader(path);
  std::vector<char> buffer(room + 16, '\x7f');
  std::span<char> usable(buffer.data(), room);
  std::vector<std::string> tokens;
  while (auto token = reader.ReadToken(usable)) {
    if (token->size() >= room || buffer[token->size()] != '\0') std::abort();
    std::size_t fieldBytes = 0;
    int separators = 0;
    for (char c : *token) separators += c == '|';
    tovrin::RecordFields fields = tovrin::SplitFields(*token);
    for (std::string_view field : fields) fieldBytes += field.size();
    // Kept bytes plus separators seen account for the token up to the sixth separator.
    if (separators < tovrin::kFieldCount && fieldBytes + separators != token->size()) std::abort();
    tokens.emplace_back(*token);
  }
  for (std::size_t i = room; i < buffer.size(); ++i) {
    if (buffer[i] != '\x7f') std::abort();  // nothing written past the caller's buffer
  }
  if (reader.ok()) std::abort();
  if (tokens != ReferenceTokens(data, size, room - 1)) std::abort();

  // The fast pass over a whole log gives the same tokens, split the same way by the splitter
  // that reads past a token's end.
  tovrin::TextReader fast(path);
  std::size_t at = 0;
  fast.ForEachToken(room, [&](std::string_view token) {
    if (at >= tokens.size() || token != tokens[at++]) std::abort();
    if (tovrin::SplitToken(token) != tovrin::SplitFields(token)) std::abort();
    return true;
  });
  if (at != tokens.size() || fast.state() != reader.state()) std::abort();
  return 0;
}
