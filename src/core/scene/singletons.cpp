/*
 * Does the untemplated part of making singletons: locking by type, reading a settings record, and
 * building the object that holds a manager. The templates in the header call in here when they
 * have no instance at hand, and take the lock first.
 */
#include "core/scene/singletons.h"

#include <map>
#include <mutex>
#include <typeindex>

#include "engine/assets/asset_files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"

namespace Jorvu::detail {
namespace {

// Recursive, so that a thread may take the lock of the same type again without deadlock. The
// table's own mutex covers only the lookup; the reference stays valid after it because map entries
// do not move.
std::recursive_mutex& SyncRoot(const std::type_info& type) {
  static std::mutex tableMutex;
  static std::map<std::type_index, std::recursive_mutex> table;
  const std::lock_guard lock(tableMutex);
  return table[type];
}

}  // namespace

CreationLock::CreationLock(const std::type_info& type) : type(type) { SyncRoot(type).lock(); }
CreationLock::~CreationLock() { SyncRoot(type).unlock(); }

std::optional<engine::DataNode> FindSettingsAsset(const std::type_info& type) {
  const std::string path = "settings/" + engine::ShortTypeName(type) + ".json";
  if (!engine::AssetFiles::Exists(path)) return {};
  engine::DataNode asset = engine::DataNode::FromAsset(path);
  // Settings are a record; a file of another kind merely shares their name.
  if (asset.isList() || asset.isText()) return {};
  return asset;
}

void ReportSecondManager(bool outlivesScenes) {
  // Only logs; the caller goes on with the first manager found.
  engine::Log::Error(
      engine::Format("[{0}] Something went really wrong  - there should never be more than 1 "
                     "singleton! Reopening the scene might fix it.",
                     outlivesScenes ? "SingletonMB" : "SingletonMB2"));
}

void CreateManagerObject(const std::type_info& type, bool outlivesScenes,
                         const engine::Builder& build) {
  auto& owner = engine::SceneObject::Create("_" + engine::ShortTypeName(type), nullptr, build);
  if (outlivesScenes) owner.KeepAcrossScenes();
}

}  // namespace Jorvu::detail
