#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"

// The base of the screens that the device's stand-ins lay over the game. It is no panel and the
// navigator knows nothing of it; while it lives it takes every tap and the back key.
class DeviceOverlay : public engine::Component {
 public:
  engine::Ref<engine::Button> btnClose;

 protected:
  void OnCreate() override;
  // Fills in the texts that depend on data; also called when the language changes.
  virtual void Refresh() {}

 private:
  void Close() { object().Destroy(); }
};

// Makes the root a layer above the panels and their blocker that dims and shields all beneath it.
// Answers its content, which has the screen's size.
engine::SceneObject& BuildOverlayLayer(engine::SceneObject& root);
// Such a layer with a titled card and its close button. Answers the card.
engine::SceneObject& BuildOverlayCard(DeviceOverlay& overlay, std::string title, engine::Vec2 size);
