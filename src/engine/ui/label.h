#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/sprite.h"

namespace engine {

// Shows a text in its box. Lines are aligned by `alignment`, and the block of lines stands at the
// top, middle or bottom of the box as the pivot does.
class Label : public VisibleWidget {
 public:
  enum class Overflow {
    // Wraps, and lowers the font size until all of the text is inside the box.
    Shrink,
    // Wraps, and makes the box as high as the text.
    ResizeHeight,
    // Never wraps, and makes the box as large as the text.
    ResizeFreely,
  };

  // Shrinking stops here, where text stops being readable.
  static constexpr int kMinFontSize = 20;

  const std::string& text() const { return content; }
  void SetText(std::string value);

  // The font size after shrinking, and the room that the text takes at that size.
  int fittedFontSize();
  Vec2 printedSize();
  // Where the text stands, in the object's own space.
  Rect printedRect();
  // The lines as they are shown.
  const TextLayout& lines();

  void Draw(DrawContext& context) override;

  FontRole font = FontRole::Normal;
  // The height of a line in local units. At 48, one pixel of the font is one art pixel.
  int fontSize = 48;
  TextAlignment alignment = TextAlignment::Center;
  Overflow overflow = Overflow::Shrink;
  TextEffect effect = TextEffect::None;
  Color effectColor = kBlack;

 private:
  // All that the layout depends on, beside the text.
  struct LayoutInputs {
    const Font* font = nullptr;
    int fontSize = 0;
    Overflow overflow = Overflow::Shrink;
    Vec2 box;
    bool operator==(const LayoutInputs&) const = default;
  };

  void UpdateLayout();

  std::string content;
  LayoutInputs laidOutFor;
  TextLayout layout;
  int fittedSize = 0;
  std::optional<TextStyle> rasterizedFor;
  Texture picture;
};

}  // namespace engine
