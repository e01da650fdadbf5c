#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"
#include "presentation/navigation/panel_controller.h"

namespace Jorvu {

struct PanelTemplate {
  void Load(const engine::DataNode& node);

  std::string name;
  std::string templatePath;
};

// Which template each panel type is made from.
class PanelTemplates : public SingletonSO<PanelTemplates> {
 public:
  // The type that stands for no panel, and the type of a panel that its scene holds from the start.
  static constexpr const char* UNKNOWN = "UNKNOWN";
  static constexpr const char* STATIC = "STATIC";

  void Load(const engine::DataNode& node) { node.Read("templates", templates); }
  // The first row of the type; null without one.
  const PanelTemplate* Item(std::string_view type) const;

  std::vector<PanelTemplate> templates;
};

struct PanelBackdropTemplate {
  void Load(const engine::DataNode& node);

  // The name of a PanelBackdropType, and a template's path.
  std::string key;
  std::string value;
};

// Which template each kind of backdrop is made from.
class PanelBackdropTemplates : public SingletonSO<PanelBackdropTemplates> {
 public:
  void Load(const engine::DataNode& node) { node.Read("items", items); }
  // The template's path; null for a type without a row. Throws when a key is unknown or repeated.
  const std::string* Item(PanelBackdropType type);

  std::vector<PanelBackdropTemplate> items;

 private:
  std::map<PanelBackdropType, std::string> table;
};

struct SceneInfo {
  void Load(const engine::DataNode& node);
  std::string ToString() const;

  std::string name;
  std::string sceneName;
  // The back key leads to backScene; otherwise it quits.
  bool canGoBack = false;
  std::string backScene;
  bool useLoading = false;
};

// The scenes that the navigator can change to.
class SceneInfos : public SingletonSO<SceneInfos> {
 public:
  void Load(const engine::DataNode& node);
  // The first row of the type; null without one.
  const SceneInfo* Item(std::string_view type) const;
  const SceneInfo* titleSceneInfo() const { return Item(titleSceneType); }

  std::vector<SceneInfo> scenes;
  std::string titleSceneType;
};

}  // namespace Jorvu
