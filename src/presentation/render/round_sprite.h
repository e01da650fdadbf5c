#pragma once

#include <array>
#include <vector>

#include "engine/ui/sprite.h"

namespace Jorvu {

// A sprite widget that, in its simple form, has its corners rounded off.
class UIRoundSprite : public engine::Sprite {
 public:
  struct Corner {
    // In the object's own space.
    engine::Vec2 position;
    // In fractions of the sprite, from its bottom left.
    engine::Vec2 uv;
  };
  using Strip = std::array<Corner, 4>;

  // The upright strips that make up the shape; none when it is drawn as a plain sprite.
  std::vector<Strip> RoundedFill() const;
  void Draw(engine::DrawContext& context) override;

  // The corners' radius in local units.
  float round = 0;
};

}  // namespace Jorvu
