#pragma once

#include "presentation/kit/kit.h"
#include "presentation/lists/scroll_view_list.h"

// The scrolling parts of the kit. Each is a window of the given size that clips at depth 2 inside
// its panel, with a slim bar just outside its right edge (leave kScrollBarWidth free there). The
// bar shows only when there is something to scroll. To follow a tall screen, anchor the Widget on
// the object that bears the name.
namespace kit {

inline constexpr float kScrollBarWidth = 40;

// The objects of a vertical recycling list, around a list component on an Area.
void FillList(Jorvu::ScrollViewListBase& list, int rowHeight);

// A row's template is centred on its object, and carries a ScrollViewItemBase.
template <class ListType>
ListType& List(SceneObject& parent, std::string name, Vec2 position, Vec2 size, int rowHeight) {
  auto& list = Area(parent, std::move(name), position, size).object().template Add<ListType>();
  FillList(list, rowHeight);
  return list;
}

// Scrolls whatever is added to the answered object, whose origin is the middle of the window's top
// edge.
SceneObject& ScrollArea(SceneObject& parent, std::string name, Vec2 position, Vec2 size);

}  // namespace kit
