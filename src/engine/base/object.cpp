/*
 * Supplies the exception for following a null reference, and readable type names.
 */
#include "engine/base/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

void ThrowMissingReference() {
  throw std::logic_error("Followed a reference that is unset or whose object was destroyed.");
}

std::string TypeName(const std::type_info& type) {
  // The demangler allocates with malloc, hence free; on failure the raw name is used.
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return readable ? readable.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string name = TypeName(type);
  // Searching back from the first "<" ignores scopes in template arguments:
  // "engine::Ref<game::Door>" gives "Ref<game::Door>".
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
