#pragma once

#include <string>

namespace engine {

// Finds a function of one of the modules that lie beside the program, loading the module on first
// use; null, with a warning, when that fails. The libraries behind them are large, and most runs
// need neither, so linking them would slow every start.
void* FindInModule(const std::string& module, const char* function);

}  // namespace engine
