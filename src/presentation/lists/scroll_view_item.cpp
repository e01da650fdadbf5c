/*
 * Remembers the resting place of an item's children when the list adopts it, so that a sideways
 * shift can be applied and undone.
 */
#include "presentation/lists/scroll_view_item.h"

#include <cmath>

#include "presentation/lists/scroll_view_list.h"

namespace Jorvu {

void ScrollViewItemBase::Init(int place, ScrollViewListBase& list) {
  wrapIndex = place;
  scrollView = list;
  if (!moveLimitMark) return;
  moveLimit = std::abs(moveLimitMark->localPosition().x);
  children.clear();
  for (engine::SceneObject* child : object().children()) {
    children.push_back({child, child->localPosition().x});
  }
}

void ScrollViewItemBase::MoveVisual(float distance) {
  // The distance counts from the remembered origins, so repeated calls don't add up.
  if (std::exchange(curMoveX, distance) == distance) return;
  for (const ShiftedChild& child : children) {
    if (!child.object) continue;
    child.object->MoveTo({child.originX + distance, child.object->localPosition().y});
  }
}

}  // namespace Jorvu
