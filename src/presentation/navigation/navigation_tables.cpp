/*
 * Reads the panel, backdrop and scene tables from data nodes and answers lookups in them. Panels
 * and scenes are searched row by row at each call, while backdrops go through a map built from the
 * loaded items when first needed. A pointer from a lookup leads into the table itself, so it holds
 * only while the rows stay in place.
 */
#include "presentation/navigation/navigation_tables.h"

#include "core/collections/enum_extension.h"
#include "engine/base/format.h"

namespace Jorvu {
namespace {

template <class Row>
const Row* FirstNamed(const std::vector<Row>& rows, std::string_view name) {
  for (const Row& row : rows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

}  // namespace

void PanelTemplate::Load(const engine::DataNode& node) {
  name = node["name"].As<std::string>();
  templatePath = node["template"].As<std::string>();
}

const PanelTemplate* PanelTemplates::Item(std::string_view type) const {
  return FirstNamed(templates, type);
}

void PanelBackdropTemplate::Load(const engine::DataNode& node) {
  key = node["key"].As<std::string>();
  value = node["value"].As<std::string>();
}

const std::string* PanelBackdropTemplates::Item(PanelBackdropType type) {
  // Once filled, the map is not built again, so later changes to `items` go unnoticed. A bad key
  // shows up here, at a lookup, and not during Load.
  if (table.empty()) {
    using enum PanelBackdropType;
    // Filled apart and moved in at the end: a throw halfway leaves `table` empty, so the next call
    // fails again instead of answering from half the rows.
    std::map<PanelBackdropType, std::string> rows;
    for (const PanelBackdropTemplate& item : items) {
      const auto key = EnumExtension::ConvertTo<PanelBackdropType>(
          item.key,
          {{"None", None}, {"Transparent", Transparent}, {"Gray", Gray}, {"Black", Black}});
      if (!rows.emplace(key, item.value).second) {
        throw engine::AssetError("PanelBackdropTemplates: '" + item.key + "' is listed twice");
      }
    }
    table = std::move(rows);
  }
  const auto found = table.find(type);
  return found == table.end() ? nullptr : &found->second;
}

void SceneInfo::Load(const engine::DataNode& node) {
  name = node["name"].As<std::string>();
  sceneName = node["sceneName"].As<std::string>();
  node.Read("canGoBack", canGoBack);
  node.Read("backScene", backScene);
  node.Read("useLoading", useLoading);
}

std::string SceneInfo::ToString() const {
  return engine::Format("name={0}, sceneName={1}, canGoBack={2}, backScene={3}, useLoading={4}",
                        name, sceneName, canGoBack, backScene, useLoading);
}

void SceneInfos::Load(const engine::DataNode& node) {
  node.Read("scenes", scenes);
  node.Read("titleSceneType", titleSceneType);
}

const SceneInfo* SceneInfos::Item(std::string_view type) const { return FirstNamed(scenes, type); }

}  // namespace Jorvu
