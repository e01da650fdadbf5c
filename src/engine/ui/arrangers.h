#pragma once

#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine {

// Lays its object's active children out in equal cells, at its first frame and on Reposition.
class Grid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  void Reposition();

  Arrangement arrangement = Arrangement::Horizontal;
  Vec2 cellSize{200, 200};
  // 0 for one line without end.
  int maxPerLine = 0;
  // Which point of the block of cell centres lies on the object's position.
  Vec2 pivot = Pivot::TopLeft;

 protected:
  void OnFirstFrame() override { Reposition(); }
};

// Makes a few children look like a long row of items, by moving those that have left the window to
// its other side. It belongs on a child of a ScrollView. The item with index i is centred i item
// sizes from the object along the axis, so indices fall down a vertical list.
class WrapContent : public Component, public ScrollContent {
 public:
  // Each takes the children in an order, places them anew and reports every one.
  void SortAlphabetically();
  void SortBasedOnScrollMovement();
  // Runs whenever the view has moved.
  virtual void Wrap();

  std::optional<Rect> contentExtent() const override;

  int itemSize = 100;
  // The indices that exist. Equal ones stand for a row without ends.
  int minIndex = 0, maxIndex = 0;
  // Gets a child that was placed, its place among the children, and the index it now stands for.
  Callback<SceneObject&, int, int> onInitializeItem;

 protected:
  void OnFirstFrame() override;
  ScrollView& scrollView() const;

  bool hasWrapped = false;

 private:
  // A slot counts items in reading order: it is the index, or its negative in a vertical list.
  struct Child {
    Ref<SceneObject> object;
    std::optional<int> slot;
  };
  struct Slots {
    int first, last;
  };

  template <class SortKey>
  void TakeChildren(SortKey key);
  int Direction() const { return scrollView().canMoveVertically() ? -1 : 1; }
  // Empty for a row without ends.
  std::optional<Slots> ExistingSlots() const;

  std::vector<Child> children;
};

// Brings one of its object's children to the middle of the ScrollView above it, as far as the
// view's bounds allow: on request, and the nearest one whenever the view comes to rest.
class CenterOnChild : public Component {
 public:
  void CenterOn(SceneObject& child);
  void Recenter();

  float springStrength = 8;
  // Gets the child as the move begins.
  Callback<SceneObject&> onCenter;
  Event<> onFinished;

 protected:
  void OnCreate() override;

 private:
  float DistanceToCenter(const SceneObject& child) const;
};

}  // namespace engine
