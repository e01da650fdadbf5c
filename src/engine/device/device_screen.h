#pragma once

#include <string_view>

#include "engine/base/object.h"

namespace engine {

class SceneObject;

// A screen that a stand-in lays over the game, as a phone lays its own. The game supplies the look,
// as a template under one of the paths below; the screen closes by destroying its object.
class DeviceScreen {
 public:
  static constexpr const char* kAdvert = "Device/Advert";
  static constexpr const char* kAdTestSuite = "Device/AdTestSuite";
  static constexpr const char* kLeaderboards = "Device/Leaderboards";
  static constexpr const char* kAchievements = "Device/Achievements";
  static constexpr const char* kPrivacyPage = "Device/PrivacyPage";

  // Replaces the screen that this one was showing. False when there is no such template.
  bool Open(std::string_view path);
  void Close();
  bool isOpen() const { return root.get() != nullptr; }

 private:
  Ref<SceneObject> root;
};

}  // namespace engine
