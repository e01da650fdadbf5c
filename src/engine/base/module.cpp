/*
 * Loads a module's shared library from the run's modules folder and looks up a function in it.
 */
#include "engine/base/module.h"

#include <dlfcn.h>

#include "engine/base/log.h"
#include "engine/base/run_config.h"

namespace engine {

void* FindInModule(const std::string& module, const char* function) {
  const std::string path = CurrentRun().modulesFolder + "/libplumage_" + module + ".so";
  // The handle is never closed, so the function found stays callable.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* found = library ? dlsym(library, function) : nullptr;
  if (!found) Log::Warning("The " + module + " module is not available: " + dlerror());
  return found;
}

}  // namespace engine
