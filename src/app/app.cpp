#include "app/app.h"

#include "engine/scene/scenes.h"

void StartGame() {
  RegisterResources();
  engine::Scenes::Load("Splash");
}

engine::DesktopGame PlumageOnDesktop() {
  return {.title = "Plumage",
          .dataFolderName = "plumage",
          .iconAtlas = "ui",
          .iconSprite = "app-icon",
          .start = StartGame};
}
