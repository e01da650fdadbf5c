#include "app/app.h"

#include <algorithm>

#include "engine/scene/scenes.h"

void StartGame() {
  RegisterResources();
  engine::Scenes::Load("Splash");
}

// Every key that the game stores, a digest's companion included, is an underscore and a name
// without control characters: the fixed names, and the families that add an id, a flag or a place
// to a fixed beginning. Only this wide rule is safe, as some of those ids come from downloads; a
// narrower one would throw away a real player's counters.
bool IsSaveKey(std::string_view key) {
  return key.size() > 1 && key.front() == '_' && std::none_of(key.begin(), key.end(), [](char c) {
           return static_cast<unsigned char>(c) < ' ' || c == 0x7f;
         });
}

engine::DesktopGame PlumageOnDesktop() {
  return {.title = "Plumage",
          .dataFolderName = "plumage",
          .iconAtlas = "ui",
          .iconSprite = "app-icon",
          .isSaveKey = IsSaveKey,
          .start = StartGame};
}
