#pragma once

#include "presentation/navigation/navigation_controller.h"
#include "presentation/navigation/panel_controller.h"
#include "presentation/sound/sound_components.h"

// The base of the game's own panels. One with a SoundPlaySingle on its object plays that sound each
// time it comes to the top.
class PanelBase : public Jorvu::UIPanelController {
 protected:
  void OnShow(bool /*stateChanged*/) override {
    if (auto* sound = object().Get<Jorvu::SoundPlaySingle>()) sound->Play();
  }
};
