#pragma once

#include <string>
#include <vector>

namespace engine {

struct ProgramOutput {
  std::string out, err;
};

// Runs a program from the PATH to its end, without a shell. Throws std::system_error when it cannot
// be started.
ProgramOutput RunProgram(const std::string& program, std::vector<std::string> arguments);

}  // namespace engine
