/*
 * Opens and reads files, accepting only regular ones. Open tests the descriptor it obtained and
 * not the name, so the check and the later use concern the same file. When the test fails,
 * SetAsideUnlessFile may free the name, and Open then starts over; Read gets its descriptor from
 * Open.
 */
#include "engine/base/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "engine/base/log.h"

namespace engine {

bool DataFile::SetAsideUnlessFile(const std::string& path) {
  struct stat info {};
  // lstat looks at a link itself, so even a link to a regular file is moved aside.
  if (lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
    return false;
  }
  const std::string aside = path + kSetAsideSuffix;
  if (rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error(path + " is not a file, and cannot be moved out of the way");
    return false;
  }
  Log::Error(path + " is not a file, and was moved to " + aside);
  return true;
}

int DataFile::Open(const std::string& path, int flags, mode_t mode) {
  const int file = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
  struct stat info {};
  // O_NONBLOCK served only the open, which could otherwise wait for a pipe's other end, so it is
  // cleared here.
  if (file >= 0 && fstat(file, &info) == 0 && S_ISREG(info.st_mode) &&
      fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) == 0) {
    return file;
  }
  // Taken before close and the set-aside, which may overwrite errno.
  const int failure = file >= 0 ? (S_ISDIR(info.st_mode) ? EISDIR : EINVAL) : errno;
  if (file >= 0) close(file);
  // A link answers ELOOP, and a pipe without a reader ENXIO: after the set-aside the name is free.
  if (SetAsideUnlessFile(path)) return Open(path, flags, mode);
  errno = failure;
  return -1;
}

std::optional<std::string> DataFile::Read(const std::string& path) {
  const int file = Open(path, O_RDONLY);
  if (file < 0) return std::nullopt;
  std::string content;
  std::array<char, 16384> block;
  ssize_t count = 0;
  while ((count = read(file, block.data(), block.size())) != 0) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    content.append(block.data(), static_cast<size_t>(count));
  }
  close(file);
  if (count < 0) return std::nullopt;
  return content;
}

}  // namespace engine
