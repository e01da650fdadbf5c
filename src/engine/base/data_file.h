#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace engine {

// The data folder is the player's, and anyone may have put a link, a pipe or a device where one of
// the game's files belongs. These follow no link and wait on no pipe, and they use only a regular
// file: anything else in its place is renamed out of the way, with an error line that says so.
namespace DataFile {

// What stands in a file's place is renamed to its name with this added.
inline constexpr const char* kSetAsideSuffix = ".not-a-file";

// A descriptor of the regular file at `path`, opened with `flags` (O_CLOEXEC added) and blocking
// as usual from then on; -1 with errno set when there is none. A directory is refused but left.
int Open(const std::string& path, int flags, mode_t mode = 0644);

// Renames whatever stands at `path` out of the way if it is neither a regular file nor a
// directory; true when it did.
bool SetAsideUnlessFile(const std::string& path);

// The whole of a regular file; nothing when there is none or it cannot be read.
std::optional<std::string> Read(const std::string& path);

}  // namespace DataFile
}  // namespace engine
