#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

using Path = std::filesystem::path;

// Anything that stops a bake. The message is complete as it stands.
class BakeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One line of a text source, split at white space. It knows where it came from, so that whoever
// finds a mistake in it can name the file and the line.
struct SourceLine {
  std::string file;
  int number = 0;
  std::vector<std::string> words;  // Never empty.

  const std::string& keyword() const { return words.front(); }

  // These fail on a word that is missing or of the wrong kind.
  const std::string& Word(size_t index) const;
  int Int(size_t index) const;
  int Int(size_t index, int min, int max) const;

  // Fails when the line has more than `count` words.
  void ExpectEnd(size_t count) const;

  // Throws a BakeError of the form "file:line: message".
  [[noreturn]] void Fail(std::string_view message) const;
};

// Blank lines are dropped, and a word that starts with '#' opens a comment.
std::vector<SourceLine> ParseSource(const std::string& file, const std::string& text);
std::vector<SourceLine> ReadSource(const Path& file);

std::string ReadFile(const Path& file);
// Creates the folders that lead to the file.
void WriteFile(const Path& file, std::string_view bytes);

// Both are sorted, so that a bake does not depend on the file system's order. A folder that does
// not exist counts as empty.
std::vector<Path> ListFiles(const Path& folder, std::string_view extension);
std::vector<Path> ListFolders(const Path& folder);

}  // namespace baker
