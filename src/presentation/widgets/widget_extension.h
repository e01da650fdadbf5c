#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace Jorvu::WidgetExtension {

// A name that the sprite's atlas lacks leaves it as it is.
void ChangeSprite(engine::Sprite& sprite, std::string_view spriteName, bool pixelPerfect = false);
void ChangeSprite(const std::vector<engine::Ref<engine::Sprite>>& sprites,
                  std::string_view spriteName, bool pixelPerfect = false);

inline void ToggleActive(engine::Component& widget, bool active) {
  widget.object().SetActive(active);
}
// A widget that only its parent hides stays switched on.
inline void ToggleActive(engine::Component& widget) {
  ToggleActive(widget, !widget.object().activeInHierarchy());
}

inline void SetText(engine::Label& label, std::string text) { label.SetText(std::move(text)); }
void SetText(const std::vector<engine::Ref<engine::Label>>& labels, const std::string& text);

// Shows the items up to the index, or only that one; `reversed` shows the others instead.
template <class T>
void ToggleItems(const std::vector<engine::Ref<T>>& items, int index, bool onlyOne = false,
                 bool reversed = false) {
  for (int i = 0; i < std::ssize(items); ++i) {
    ToggleActive(*items[i], (onlyOne ? i == index : i <= index) != reversed);
  }
}

template <class T>
T& GetOrAddComponent(engine::WidgetRect& rect) {
  return rect.object().GetOrAdd<T>();
}

// A copy of the sprite's pixels. Without `useAlpha`, clear ones become white.
engine::Texture ToTexture2D(const engine::Sprite& sprite, bool useAlpha);

}  // namespace Jorvu::WidgetExtension
