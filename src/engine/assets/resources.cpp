/*
 * Keeps one table of templates per run, sorted by path, which registering fills and the lookups
 * search.
 */
#include "engine/assets/resources.h"

#include <map>
#include <stdexcept>

#include "engine/base/per_run.h"

namespace engine {
namespace {

using TemplateTable = std::map<std::string, Template, std::less<>>;

}  // namespace

const Template& Resources::Register(const std::string& path, Builder build) {
  // Registering a path again overwrites the entry in place, so its address holds. Without a slash,
  // rfind gives npos and npos + 1 wraps to 0, which keeps the whole path as the name.
  return PerRun<TemplateTable>()[path] = {path.substr(path.rfind('/') + 1), std::move(build)};
}

const Template* Resources::Find(std::string_view path) {
  const TemplateTable& table = PerRun<TemplateTable>();
  const auto found = table.find(path);
  return found == table.end() ? nullptr : &found->second;
}

const Template& Resources::Get(std::string_view path) {
  if (const Template* found = Find(path)) return *found;
  throw std::invalid_argument("No template is registered as '" + std::string(path) + "'.");
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> paths;
  for (const auto& entry : PerRun<TemplateTable>()) paths.push_back(entry.first);
  return paths;
}

}  // namespace engine
