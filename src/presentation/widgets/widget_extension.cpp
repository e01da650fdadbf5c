/*
 * Changes sprites and labels, singly or in lists, and copies a sprite's pixels out of its atlas.
 */
#include "presentation/widgets/widget_extension.h"

namespace Jorvu::WidgetExtension {

void ChangeSprite(engine::Sprite& sprite, std::string_view spriteName, bool pixelPerfect) {
  // The name is looked up in the atlas of the moment, so a new atlas has to be set first.
  if (!sprite.atlas() || !sprite.atlas()->Find(spriteName)) return;
  sprite.SetSpriteName(spriteName);
  if (pixelPerfect) sprite.MakePixelPerfect();
}

void ChangeSprite(const std::vector<engine::Ref<engine::Sprite>>& sprites,
                  std::string_view spriteName, bool pixelPerfect) {
  for (const auto& sprite : sprites) ChangeSprite(*sprite, spriteName, pixelPerfect);
}

void SetText(const std::vector<engine::Ref<engine::Label>>& labels, const std::string& text) {
  for (const auto& label : labels) label->SetText(text);
}

engine::Texture ToTexture2D(const engine::Sprite& sprite, bool useAlpha) {
  const engine::AtlasSprite* source = sprite.sprite();
  if (!source) return {};
  engine::Texture copy(source->rect.width, source->rect.height);
  for (int y = 0; y < copy.height(); ++y) {
    for (int x = 0; x < copy.width(); ++x) {
      // x and y count from the sprite's corner in the atlas: with a rect at (64, 32), pixel (3, 5)
      // comes from (67, 37).
      const engine::Pixel pixel = source->texture->GetPixel(source->rect.x + x, source->rect.y + y);
      // Only alpha 0 counts as clear; a pixel with alpha 1 is copied as it is.
      copy.SetPixel(x, y, useAlpha || pixel.a != 0 ? pixel : engine::ToPixel(engine::kWhite));
    }
  }
  return copy;
}

}  // namespace Jorvu::WidgetExtension
