#include "storage/files/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/asset_files.h"
#include "engine/base/data_file.h"
#include "engine/base/format.h"
#include "engine/base/run_config.h"
#include "engine/prefs/preferences.h"
#include "storage/files/asset_providers.h"

namespace Jorvu::DataFolder {
namespace {

namespace fs = std::filesystem;

void Report(const std::exception& failure) {
  engine::Log::Warning(failure.what());
  OnFileFailure()(engine::ShortTypeName(typeid(failure)), failure.what(), "");
}

fs::path Root() { return fs::absolute(engine::CurrentRun().dataFolder).lexically_normal(); }

bool IsOpenToUs(const fs::path& fullPath) {
  const fs::path inside = fullPath.lexically_relative(Root());
  return !inside.empty() && *inside.begin() != ".." &&
         !inside.native().starts_with(engine::Preferences::kFileName) &&
         inside.native().find('\0') == std::string::npos;
}

bool WriteAll(int file, std::string_view content) {
  while (!content.empty()) {
    const ssize_t count = write(file, content.data(), content.size());
    if (count < 0 && errno != EINTR) return false;
    if (count > 0) content.remove_prefix(count);
  }
  return true;
}

// The content is on the disk under another name before the rename makes it the file's.
std::error_code Replace(const std::string& fullPath, std::string_view content) {
  std::string temporary = fullPath + ".XXXXXX";
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) return {errno, std::generic_category()};
  std::error_code error;
  if (!WriteAll(file, content) || fdatasync(file) != 0 ||
      rename(temporary.c_str(), fullPath.c_str()) != 0) {
    error.assign(errno, std::generic_category());
    unlink(temporary.c_str());
  }
  close(file);
  return error;
}

// A link is never followed, not even to a file.
bool IsFile(const std::string& fullPath) {
  std::error_code ignored;
  return fs::is_regular_file(fs::symlink_status(fullPath, ignored));
}

}  // namespace

std::string Resolve(const std::string& path) {
  const fs::path fullPath = (Root() / path).lexically_normal();
  if (IsOpenToUs(fullPath)) return fullPath;
  Report(std::invalid_argument(engine::Format("The path '{0}' is out of bounds.", path)));
  return {};
}

bool HasFile(const std::string& path) { return IsFile(Resolve(path)); }

std::optional<std::string> Read(const std::string& path) {
  const std::string fullPath = Resolve(path);
  if (fullPath.empty() || (!IsFile(fullPath) && !engine::DataFile::SetAsideUnlessFile(fullPath))) {
    return std::nullopt;
  }
  std::optional<std::string> content = engine::DataFile::Read(fullPath);
  if (!content && !IsFile(fullPath)) return std::nullopt;
  if (!content) throw std::runtime_error("Cannot read " + fullPath);
  return content;
}

std::string Write(const std::string& path, std::string_view content) {
  const std::string fullPath = Resolve(path);
  if (fullPath.empty()) return {};
  std::error_code error;
  error = fs::is_directory(fullPath, error) ? std::make_error_code(std::errc::is_a_directory)
                                            : Replace(fullPath, content);
  if (!error) return fullPath;
  Report(std::system_error(error, "Cannot write " + fullPath));
  return {};
}

void CreateDirectory(const std::string& path) {
  if (const std::string fullPath = Resolve(path); !fullPath.empty()) {
    fs::create_directories(fullPath);
  }
}

void RemoveFile(const std::string& path) {
  if (const std::string fullPath = Resolve(path); IsFile(fullPath)) fs::remove(fullPath);
}

void RemoveFiles(const std::string& path) {
  const std::string fullPath = Resolve(path);
  if (fullPath.empty()) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(fullPath)) {
    if (entry.is_regular_file() && IsOpenToUs(entry.path())) fs::remove(entry);
  }
}

}  // namespace Jorvu::DataFolder
