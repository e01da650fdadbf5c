// The stack trace operations of DeviceUtil, apart from the rest because <regex> is slow to compile.

// With the sanitizers on, GCC 12 sees uninitialised members inside <regex> that are not there.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <regex>

#include "core/text/string_util.h"
#include "storage/device/device_util.h"

namespace Jorvu::DeviceUtil {

const char* const FrameRegexWithoutFileInfo = R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\))";
const char* const FrameRegexWithFileInfo =
    R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\) .*[/|\\](?<file>.+):(?<line>\d+))";

namespace {

constexpr std::string_view UnknownFilenameString = "<filename unknown>";
// The matcher recurses for each character, so a longer line could overflow the stack. Such a line
// is passed over as if it were not there; the lines around it still count.
constexpr size_t kLongestFrame = 512;

bool IsTooLong(const std::string& line) { return line.size() > kLongestFrame; }

// A regular expression with named groups, which the standard one lacks.
class FramePattern {
 public:
  explicit FramePattern(std::string_view pattern) {
    std::string plain;
    size_t groupCount = 0;
    bool inSet = false;
    for (size_t at = 0; at < pattern.size(); ++at) {
      const char symbol = pattern[at];
      const std::string_view rest = pattern.substr(at + 1);
      plain += symbol;
      if (symbol == '\\') {
        plain += pattern.substr(++at, 1);
      } else if (symbol == '[' || symbol == ']') {
        inSet = symbol == '[';
      } else if (symbol == '(' && !inSet && !rest.starts_with('?')) {
        ++groupCount;
      } else if (symbol == '(' && !inSet && rest.starts_with("?<")) {
        const std::string name(rest.substr(2, rest.find('>') - 2));
        groups[name] = ++groupCount;
        at += name.size() + 3;
      }
    }
    regex = plain;
  }

  // Only for a line that is not too long.
  bool MatchesOnce(const std::string& line) const {
    return std::distance(std::sregex_iterator(line.begin(), line.end(), regex), {}) == 1;
  }

  std::optional<StackFrame> Parse(const std::string& line) const {
    std::smatch match;
    if (IsTooLong(line) || !std::regex_search(line, match, regex)) return std::nullopt;
    StackFrame frame;
    for (const char* key : {"class", "method", "file", "line"}) {
      const auto group = groups.find(key);
      if (group != groups.end() && match[group->second].matched) frame[key] = match[group->second];
    }
    if (!frame.contains("class") || !frame.contains("method")) return std::nullopt;
    frame.insert({{"file", frame["class"]}, {"line", "0"}});
    if (frame["file"] == UnknownFilenameString) {
      frame["file"] = frame["class"];
      frame["line"] = "0";
    }
    return frame;
  }

 private:
  std::regex regex;
  std::map<std::string, size_t> groups;
};

}  // namespace

std::optional<StackFrame> ParseFrameString(std::string_view regex, std::string_view frame) {
  return FramePattern(regex).Parse(std::string(frame));
}

std::vector<StackFrame> ParseStackTrace(std::string_view stackTrace) {
  std::vector<std::string> lines = StringUtil::Split(stackTrace, '\n');
  std::erase_if(lines, IsTooLong);
  std::vector<StackFrame> frames;
  if (lines.empty()) return frames;
  for (const char* regex : {FrameRegexWithFileInfo, FrameRegexWithoutFileInfo}) {
    const FramePattern pattern(regex);
    if (!pattern.MatchesOnce(lines.front())) continue;
    for (const std::string& line : lines) {
      if (auto frame = pattern.Parse(line)) frames.push_back(std::move(*frame));
    }
    break;
  }
  return frames;
}

std::string ParseStackTraceToString(std::string_view stackTrace) {
  std::string text;
  for (const StackFrame& frame : ParseStackTrace(stackTrace)) {
    text += engine::Format("<{0}, L{1}> {2}:: {3}\n", frame.at("file"), frame.at("line"),
                           frame.at("class"), frame.at("method"));
  }
  return text;
}

}  // namespace Jorvu::DeviceUtil
