#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A packaged file is missing or damaged. The message names the file, and the field if there is one.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The packaged files, by their path inside the assets folder.
namespace AssetFiles {

std::string FullPath(std::string_view path);
bool Exists(std::string_view path);
// Throws AssetError when the file cannot be read.
std::string Read(std::string_view path);
// The paths of the files in a folder that have the extension (".json"), sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

}  // namespace AssetFiles

// The whole content of any file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& fullPath);
// The folder of the running program, beside which its assets and modules lie.
std::string ExecutableFolder();

}  // namespace engine
