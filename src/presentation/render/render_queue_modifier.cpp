/*
 * Holds the renderers found on the first frame at a render queue offset from the target's panel,
 * checked at each fixed step.
 */
#include "presentation/render/render_queue_modifier.h"

namespace Jorvu {

void RenderQueueModifier::OnFirstFrame() {
  const std::vector<engine::Renderer*> found = object().GetAllInChildren<engine::Renderer>();
  renderers.assign(found.begin(), found.end());
}

void RenderQueueModifier::OnFixedStep() {
  const engine::Panel* panel = target && target->isActiveAndEnabled() ? target->panel() : nullptr;
  if (!panel) return;
  // With a panel at 3000 and an offset of 1000, Front gives 4000 and Back 2000.
  const int queue = panel->renderQueue() + (type == RenderType::Front ? queueOffset : -queueOffset);
  if (std::exchange(lastQueue, queue) == queue) return;
  for (engine::Renderer* renderer : renderers) {
    if (renderer) renderer->material()->renderQueue = queue;
  }
}

}  // namespace Jorvu
