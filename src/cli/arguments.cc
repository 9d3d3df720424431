#include "cli/arguments.h"

#include <algorithm>

namespace tovrin::cli {
namespace {

const OptionEntry* FindOption(const CommandEntry& entry, std::string_view name) {
  auto it = std::find_if(entry.options.begin(), entry.options.end(),
                         [&](const OptionEntry& option) { return option.name == name; });
  return it == entry.options.end() ? nullptr : &*it;
}

ParseResult Mistake(std::string text) {
  ParseResult result;
  result.mistake = std::move(text);
  return result;
}

}  // namespace

std::optional<std::string> ParsedArguments::Option(std::string_view name) const {
  auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

ParseResult Parse(const CommandEntry& entry, std::span<const char* const> words) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (!optionsEnded && (word == "--help" || word == "-h")) {
      ParseResult result;
      result.help = true;
      return result;
    }
    if (!optionsEnded && word == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !word.starts_with("--")) {
      parsed.positional.emplace_back(word);
      continue;
    }
    std::string_view name = word.substr(2);
    std::optional<std::string_view> value;
    if (std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionEntry* option = FindOption(entry, name);
    if (option == nullptr) {
      return Mistake("unknown option --" + std::string(name) + " for " + std::string(entry.name));
    }
    if (option->value.empty()) {
      if (value) return Mistake("--" + std::string(name) + " takes no value");
      parsed.options[std::string(name)] = "";
      continue;
    }
    if (!value) {
      if (i + 1 == words.size()) {
        return Mistake("--" + std::string(name) + " needs a value (" + std::string(option->value) +
                       ")");
      }
      value = words[++i];
    }
    parsed.options[std::string(name)] = std::string(*value);
  }
  if (parsed.positional.size() < entry.minPositional ||
      parsed.positional.size() > entry.maxPositional) {
    return Mistake(std::string(entry.name) + " takes " + std::string(entry.arguments));
  }
  ParseResult result;
  result.arguments = std::move(parsed);
  return result;
}

std::string HelpText(const CommandEntry& entry) {
  std::string text = "usage: tovrin-cli " + std::string(entry.name);
  if (!entry.arguments.empty()) text.append(" ").append(entry.arguments);
  if (!entry.options.empty()) text.append(" [options]");
  text.append("\n\n").append(entry.summary).append("\n");
  if (!entry.details.empty()) text.append("\n").append(entry.details);
  text.append("\noptions:\n");
  {
    for (const OptionEntry& option : entry.options) {
      std::string left = "  --" + std::string(option.name);
      if (!option.value.empty()) left.append(" ").append(option.value);
      if (left.size() < 30)
        left.resize(30, ' ');
      else
        left.append("\n").append(30, ' ');
      text.append(left).append(option.text).append("\n");
    }
  }
  text.append("  --help").append(22, ' ').append("this text\n");
  return text;
}

}  // namespace tovrin::cli
