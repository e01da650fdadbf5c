// Loaded with LD_PRELOAD, this makes the disk under one folder fail at a chosen moment. Each write,
// sync, truncation and deletion there is one step, counted from 0.
//
//   FAULTY_DISK_FOLDER    the folder, as an absolute path without links
//   FAULTY_DISK_ONLY      if given, the one file there that is affected
//   FAULTY_DISK_NAMED     if given, only the files there whose names begin with it (a file, its
//                         logs, the whole file made beside it and its damaged copies)
//   FAULTY_DISK_PAUSE_US  how long each step first waits, which widens the moments between steps
//                         for a kill that comes from outside
//   FAULTY_DISK_KILL_AT   the step that the process is killed in
//   FAULTY_DISK_FULL_AT   the step from which no file can grow, until FOLDER.freed exists
//
// A write that is cut short ends on a page boundary, as the kernel's own do.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr off_t kPage = 4096;

enum class Fault { None, Kill, Full };

long Setting(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::atol(text) : LONG_MAX;
}

Fault NextStep(std::string_view path) {
  static std::atomic<long> steps = 0;
  const char* folder = std::getenv("FAULTY_DISK_FOLDER");
  if (!folder || !path.starts_with(folder)) return Fault::None;
  const char* only = std::getenv("FAULTY_DISK_ONLY");
  if (only && !path.ends_with(only)) return Fault::None;
  const char* named = std::getenv("FAULTY_DISK_NAMED");
  if (named && !path.substr(path.rfind('/') + 1).starts_with(named)) return Fault::None;
  if (const long pause = Setting("FAULTY_DISK_PAUSE_US"); pause != LONG_MAX) {
    usleep(static_cast<useconds_t>(pause));
  }
  const long step = steps++;
  if (step >= Setting("FAULTY_DISK_KILL_AT")) return Fault::Kill;
  if (step < Setting("FAULTY_DISK_FULL_AT")) return Fault::None;
  return access((std::string(folder) + ".freed").c_str(), F_OK) == 0 ? Fault::None : Fault::Full;
}

Fault NextStep(int file) {
  char path[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(file);
  const ssize_t length = readlink(link.c_str(), path, sizeof path);
  return length < 0 ? Fault::None : NextStep({path, static_cast<size_t>(length)});
}

void DieOn(Fault fault) {
  if (fault == Fault::Kill) raise(SIGKILL);
}

// `put` writes the given number of bytes, which land at `offset`.
template <class Put>
ssize_t Write(int file, off_t offset, size_t count, Put put) {
  const Fault fault = NextStep(file);
  if (fault == Fault::None) return put(count);

  struct stat status {};
  fstat(file, &status);
  const off_t end = offset + static_cast<off_t>(count);
  const off_t limit = fault == Fault::Kill ? (end - 1) / kPage * kPage
                                           : (status.st_size + kPage - 1) / kPage * kPage;
  const off_t fitting = std::min(end, limit) - offset;
  const ssize_t written = fitting > 0 ? put(static_cast<size_t>(fitting)) : -1;
  DieOn(fault);
  if (fitting <= 0) errno = ENOSPC;
  return written;
}

}  // namespace

extern "C" {

ssize_t pwrite64(int file, const void* bytes, size_t count, off64_t offset) {
  return Write(file, offset, count,
               [&](size_t part) { return syscall(SYS_pwrite64, file, bytes, part, offset); });
}

ssize_t write(int file, const void* bytes, size_t count) {
  const off_t offset = lseek(file, 0, fcntl(file, F_GETFL) & O_APPEND ? SEEK_END : SEEK_CUR);
  return Write(file, offset, count,
               [&](size_t part) { return syscall(SYS_write, file, bytes, part); });
}

int fdatasync(int file) {
  DieOn(NextStep(file));
  return static_cast<int>(syscall(SYS_fdatasync, file));
}

int ftruncate64(int file, off64_t size) noexcept {
  DieOn(NextStep(file));
  return static_cast<int>(syscall(SYS_ftruncate, file, size));
}

int unlink(const char* path) noexcept {
  DieOn(NextStep(path));
  return unlinkat(AT_FDCWD, path, 0);
}
}
