#pragma once

#include "engine/ui/controls.h"

// The player's three switches, as the pause and options panels show them.
struct SoundSwitches {
  // Shows the stored settings, and has each change flip and store its own.
  void BindSwitches();

  engine::Ref<engine::Toggle> btnSFX, btnBGM, btnVIBRATE;
};

// A row of three captioned toggles, 640 x 230 large.
void AddSoundSwitches(SoundSwitches& switches, engine::SceneObject& parent, float y);
