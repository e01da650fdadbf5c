/*
 * Reads text sources into lines of words, and gives the rest of the baker its file access and
 * folder lists. ReadSource chains ReadFile and ParseSource. The checks of SourceLine report
 * through Fail, which throws, so code after a check may rely on the value.
 */
#include "baker/source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace baker {
namespace {

template <typename Filter>
std::vector<Path> List(const Path& folder, Filter accepts) {
  std::vector<Path> paths;
  if (!std::filesystem::is_directory(folder)) return paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (accepts(entry)) paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

const std::string& SourceLine::Word(size_t index) const {
  if (index >= words.size()) Fail(fmt::format("'{}' needs more values", keyword()));
  return words[index];
}

int SourceLine::Int(size_t index) const {
  const std::string& word = Word(index);
  const char* last = word.data() + word.size();
  int value = 0;
  const auto result = std::from_chars(word.data(), last, value);
  // Both tests are needed: the first catches text that is no number or does not fit an int, the
  // second a tail such as the px in 12px.
  if (result.ec != std::errc() || result.ptr != last) {
    Fail(fmt::format("'{}' is not a whole number", word));
  }
  return value;
}

int SourceLine::Int(size_t index, int min, int max) const {
  const int value = Int(index);
  if (value < min || value > max) Fail(fmt::format("{} is outside {} to {}", value, min, max));
  return value;
}

void SourceLine::ExpectEnd(size_t count) const {
  // The keyword counts: for `size 8 8 x`, a count of 3 names x, which is words[3].
  if (words.size() > count) Fail(fmt::format("unexpected '{}'", words[count]));
}

void SourceLine::Fail(std::string_view message) const {
  throw BakeError(fmt::format("{}:{}: {}", file, number, message));
}

std::vector<SourceLine> ParseSource(const std::string& file, const std::string& text) {
  std::vector<SourceLine> lines;
  std::istringstream input(text);
  int number = 0;
  for (std::string raw; std::getline(input, raw);) {
    // Counted for dropped lines too, so that errors give the number an editor shows.
    SourceLine line{file, ++number};
    std::istringstream words(raw);
    // Only a '#' at the front of a word cuts the line, so the note F#4 survives.
    for (std::string word; words >> word && word.front() != '#';) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<SourceLine> ReadSource(const Path& file) {
  return ParseSource(file.string(), ReadFile(file));
}

std::string ReadFile(const Path& file) {
  std::ifstream input(file, std::ios::binary);
  if (!input) throw BakeError(fmt::format("{}: cannot be read", file.string()));
  std::ostringstream bytes;
  bytes << input.rdbuf();
  return bytes.str();
}

void WriteFile(const Path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream output(file, std::ios::binary);
  // A full disk may show only when the buffer is written, so the flush comes before the check.
  output << bytes << std::flush;
  if (!output) throw BakeError(fmt::format("{}: cannot be written", file.string()));
}

std::vector<Path> ListFiles(const Path& folder, std::string_view extension) {
  return List(folder, [&](const auto& entry) {
    // The extension includes its dot, as in .px.
    return entry.is_regular_file() && entry.path().extension() == extension;
  });
}

std::vector<Path> ListFolders(const Path& folder) {
  return List(folder, [](const auto& entry) { return entry.is_directory(); });
}

}  // namespace baker
