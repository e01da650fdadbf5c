#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/drawable.h"
#include "engine/ui/widget.h"

namespace engine {

// A widget that shows something, in its colour.
class VisibleWidget : public Widget, public Drawable {
 public:
  int drawDepth() const override { return depth; }

 protected:
  // The context's alpha has the widget's own in it already.
  Paint PaintFor(const DrawContext& context) const {
    return {.tint = color.WithAlpha(context.alpha)};
  }
};

// Shows one sprite of an atlas.
class Sprite : public VisibleWidget {
 public:
  enum class Type {
    Simple,
    // The borders keep their size and the middle stretches.
    Sliced,
    // Repeats from the top left.
    Tiled,
  };
  enum class Flip { None, Horizontal, Vertical, Both };

  const Atlas* atlas() const { return sheet; }
  // Keeps the sprite's name, if the new atlas has it.
  void SetAtlas(const Atlas& value);
  // Null and empty while nothing is shown.
  const AtlasSprite* sprite() const { return shown; }
  std::string spriteName() const { return shown ? shown->name : ""; }
  // The empty name shows nothing; a name that the atlas lacks does so too and logs an error.
  void SetSpriteName(std::string_view name);
  // Gives the widget the sprite's own size.
  void MakePixelPerfect();

  void Draw(DrawContext& context) override;
  void PrefetchParts() const override;

  Type type = Type::Simple;
  Flip flip = Flip::None;
  // Local units per art pixel.
  float pixelSize = 4;
  // The part of the widget that is filled, in fractions from the bottom left. A sliced sprite
  // shrinks into it; the others are cut off.
  Rect fill{0, 0, 1, 1};
  bool gray = false;

 private:
  // A part of the sprite and where it goes, in local units.
  struct Piece {
    PixelRect source;
    Rect target;
  };

  // Where a part of the widget lands on the canvas, mirrored as the flip says. Whatever paints or
  // traces a part of the sprite goes through it, so that what is traced is what is painted.
  Quad PieceQuad(const DrawContext& context, Rect target) const;
  Paint PiecePaint(const DrawContext& context) const;
  void DrawPiece(DrawContext& context, PixelRect source, Rect target) const;
  // The corners keep their size and the edges and the middle stretch, from the top left.
  std::array<Piece, 9> SlicedPieces(const Rect& area) const;
  // Every input of the drawing, while the canvas traces and the view is orthographic.
  std::optional<uint64_t> TraceKey(const DrawContext& context) const;
  void DrawTiled(DrawContext& context, const Rect& area) const;

  const Atlas* sheet = nullptr;
  const AtlasSprite* shown = nullptr;
  // The key of the last trace, which tells a sprite that keeps changing from a still one.
  std::optional<uint64_t> tracedKey;
};

// Shows a whole texture, such as a video frame.
class TextureWidget : public VisibleWidget {
 public:
  void Draw(DrawContext& context) override;

  std::shared_ptr<const Texture> texture;
};

// Steps the Sprite on its object through the atlas sprites whose names begin with a prefix, on
// unscaled time.
class SpriteFrames : public Component {
 public:
  const std::string& namePrefix() const { return prefix; }
  // Looks the frames up and shows the first. Logs an error when there are none.
  void SetNamePrefix(std::string value);
  int frameCount() const { return static_cast<int>(frameNames.size()); }
  int frameIndex() const { return index; }
  bool isPlaying() const { return playing; }

  void Play() { playing = true; }
  void Pause() { playing = false; }
  // Shows the first frame and plays on from there.
  void ResetToBeginning();

  int framesPerSecond = 10;
  bool loop = true;
  // Resizes the sprite to each frame.
  bool snap = false;

 protected:
  void OnFrame() override;
  // Called each time the last frame has passed, after an animation that does not loop has stopped.
  virtual void OnCycleEnd() {}

 private:
  void ShowFrame();

  std::string prefix;
  std::vector<std::string> frameNames;
  int index = 0;
  float elapsed = 0;
  bool playing = true;
};

}  // namespace engine
