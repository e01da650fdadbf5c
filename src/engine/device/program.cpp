/*
 * Runs a program by spawning it with empty input and with each output going to its own file in
 * memory. It waits for the child to end and then reads both files, so the call blocks for as long
 * as the program runs.
 */
#include "engine/device/program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "engine/assets/asset_files.h"

namespace engine {
namespace {

// A file in memory that takes one output. Unlike a pipe it never fills, so neither output can block
// the other.
class Capture {
 public:
  Capture() {
    if (file < 0) throw std::system_error(errno, std::generic_category(), "Cannot capture output");
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  ~Capture() { close(file); }

  std::string Read() const {
    // Opening the descriptor through /proc gives a new file offset, so reading starts at the
    // beginning and not where the child stopped writing.
    return ReadFile("/proc/self/fd/" + std::to_string(file)).value_or("");
  }

  const int file = memfd_create("output", MFD_CLOEXEC);
};

}  // namespace

ProgramOutput RunProgram(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> words;
  words.reserve(arguments.size() + 1);
  // These pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);

  const Capture out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The duplicates do not inherit close-on-exec, so the child keeps its outputs while the original
  // descriptors close.
  posix_spawn_file_actions_adddup2(&actions, out.file, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.file, STDERR_FILENO);
  pid_t child = 0;
  const int failure =
      posix_spawnp(&child, program.c_str(), &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure) throw std::system_error(failure, std::generic_category(), "Cannot run " + program);
  // A signal can interrupt the wait, which then has to be repeated.
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  return {out.Read(), err.Read()};
}

}  // namespace engine
