/*
 * Reads and lists files, turning paths inside the assets folder of the current run into full ones.
 * A failed read is an empty result from ReadFile and becomes an AssetError in Read.
 */
#include "engine/assets/asset_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/base/run_config.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const std::string& fullPath) {
  // Closes the file on every way out; the deleter is not called for a null pointer.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fullPath.c_str(), "rb"), std::fclose);
  if (!file) return {};
  std::string content;
  std::array<char, 16384> block;
  while (const size_t size = std::fread(block.data(), 1, block.size(), file.get())) {
    content.append(block.data(), size);
  }
  // A read of 0 bytes means either the end or an error; after an error the partial content is
  // dropped.
  if (std::ferror(file.get())) return {};
  return content;
}

// The link is Linux's own pointer to the running program.
std::string ExecutableFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string AssetFiles::FullPath(std::string_view path) {
  return CurrentRun().assetsFolder + "/" + std::string(path);
}

bool AssetFiles::Exists(std::string_view path) {
  std::error_code ignored;
  return fs::is_regular_file(FullPath(path), ignored);
}

std::string AssetFiles::Read(std::string_view path) {
  std::optional<std::string> content = ReadFile(FullPath(path));
  if (!content) throw AssetError(FullPath(path) + ": cannot be read");
  return std::move(*content);
}

std::vector<std::string> AssetFiles::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> paths;
  std::error_code ignored;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(FullPath(folder), ignored)) {
    if (entry.path().extension() == extension) paths.push_back(folder / entry.path().filename());
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace engine
