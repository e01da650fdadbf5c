#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file operations behind the asset providers, with the guarantees that asset_providers.h gives.
namespace Jorvu::DataFolder {

// The full path; empty, and reported, when the path is refused.
std::string Resolve(const std::string& path);

bool HasFile(const std::string& path);
// Nothing when there is no such file; throws when there is one that cannot be read.
std::optional<std::string> Read(const std::string& path);
std::string Write(const std::string& path, std::string_view content);
void CreateDirectory(const std::string& path);
void RemoveFile(const std::string& path);
void RemoveFiles(const std::string& path);

}  // namespace Jorvu::DataFolder
