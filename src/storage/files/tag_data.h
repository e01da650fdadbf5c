#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene/singletons.h"

namespace Jorvu {

// The settings asset that lists the tags which the project's scene objects may bear.
class TagData : public SingletonSO<TagData> {
 public:
  struct Constants {
    static constexpr std::string_view UNTAGGED = "Untagged";
    static constexpr std::string_view RESPAWN = "Respawn";
    static constexpr std::string_view FINISH = "Finish";
    static constexpr std::string_view EDITORONLY = "EditorOnly";
    static constexpr std::string_view MAINCAMERA = "MainCamera";
    static constexpr std::string_view GAMECONTROLLER = "GameController";
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view ROOT = "Root";
  };

  // Lets an authoring tool replace the list, which is read-only to everyone else.
  class EditorHelper {
   public:
    explicit EditorHelper(TagData& data) : data(data) {}

    TagData& Target() const { return data; }
    const std::vector<std::string>& Tags() const { return data.tags; }
    void UpdateTags(std::vector<std::string> newTags) { data.tags = std::move(newTags); }

   private:
    TagData& data;
  };

  static const std::vector<std::string>& Tags() { return instance().tags; }
  static bool IsValidTag(std::string_view tag) {
    return std::find(Tags().begin(), Tags().end(), tag) != Tags().end();
  }
  // Every constant but ROOT.
  static bool IsDefaultEngineTag(std::string_view tag) {
    return tag == Constants::UNTAGGED || tag == Constants::RESPAWN || tag == Constants::FINISH ||
           tag == Constants::EDITORONLY || tag == Constants::MAINCAMERA ||
           tag == Constants::GAMECONTROLLER || tag == Constants::PLAYER;
  }

  auto begin() const { return tags.begin(); }
  auto end() const { return tags.end(); }
  void Load(const engine::DataNode& node) { node.Read("tags", tags); }

 private:
  std::vector<std::string> tags;
};

}  // namespace Jorvu
