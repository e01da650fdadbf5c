#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace Jorvu {

// Keeps the particles and other renderers under its object drawn in front of, or behind, the panel
// that a widget is on.
class RenderQueueModifier : public engine::Component {
 public:
  enum class RenderType { Front = 0, Back = 1 };

  void SetTarget(engine::Widget* widget) { target = widget; }

  engine::Ref<engine::Widget> target;
  RenderType type = RenderType::Front;
  // In panel depths.
  int queueOffset = 1000;

 protected:
  void OnFirstFrame() override;
  void OnFixedStep() override;

 private:
  std::vector<engine::Ref<engine::Renderer>> renderers;
  int lastQueue = 0;
};

}  // namespace Jorvu
