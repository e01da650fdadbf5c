#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/texture.h"

namespace engine {

// What happens to a picture's pixels on their way to the canvas, in the order of the fields.
struct Paint {
  bool gray = false;
  // How far each pixel is pushed towards white, 0 to 1.
  float whiten = 0;
  Color tint;
};

// Where a picture lands, in canvas pixels: its top left corner and its two edges from there.
struct Quad {
  // The least and the greatest coordinates of its four corners.
  std::pair<Vec2, Vec2> Bounds() const;

  Vec2 origin, across, down;
};

struct Vertex {
  // In canvas pixels.
  Vec2 position;
  // In texture pixels.
  Vec2 texel;
};

// Told of each drawing call in place of its painting: the pixels that it may change, and a number
// that tells apart any two calls that could leave different pixels there.
class DrawTrace {
 public:
  virtual ~DrawTrace() = default;
  virtual void Touch(const PixelRect& area, uint64_t call) = 0;
  // Told after Touch when the call leaves every pixel of the area opaque, whatever lay beneath.
  // Only calls large enough to hide something worth not painting are told.
  virtual void Cover(const PixelRect&) {}
  // For a drawing wholly decided by `key`, asked before it tells anything: whether the trace told
  // the calls that the same step made for the same key in the frame before, in their place.
  virtual bool Repeat(uint64_t /*key*/) { return false; }

  // One axis of an upright picture: it starts at `origin` and runs `length` pixels (less than 0
  // when mirrored) over `texels` texels.
  struct Axis {
    float origin, length;
    int texels;
  };
  // A call that paints an upright picture: what it leaves in any part of the area is decided by
  // `call` together with the texels that the part's columns and rows show. A trace that looks at
  // parts of the canvas can thus tell that the middle of a board that grows is no change. By
  // default it is told as one call over the whole area.
  virtual void TouchUpright(const PixelRect& area, uint64_t call, const Axis& across,
                            const Axis& down);

  // Whether every texel of the part of the texture is opaque; worked out once for each content.
  bool IsOpaque(const Texture& texture, const PixelRect& part);

  // Mixes a word into a running hash; the order of the words counts.
  static uint64_t Fold(uint64_t hash, uint64_t word) {
    uint64_t x = (hash ^ word) + 0x9e3779b97f4a7c15;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9;
    x = (x ^ (x >> 27)) * 0x94d049bb133111eb;
    return x ^ (x >> 31);
  }
  // A hash of many words, a few times as fast as folding them in one by one: four lanes take the
  // words in turn, each word spread by a multiplication and a turn of the bits, so that the lanes'
  // work overlaps; they are mixed together fully only at the end. Every step is one-to-one in the
  // word, so that a word that changes, or two that trade places, changes the hash.
  static uint64_t FoldAll(std::span<const uint64_t> words) {
    const auto take = [](uint64_t lane, uint64_t word) {
      return std::rotl(lane + word * 0xbf58476d1ce4e5b9, 31) * 0x94d049bb133111eb;
    };
    uint64_t a = 1, b = 2, c = 3, d = 4;
    const size_t count = words.size();
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
      a = take(a, words[i]);
      b = take(b, words[i + 1]);
      c = take(c, words[i + 2]);
      d = take(d, words[i + 3]);
    }
    if (i < count) a = take(a, words[i++]);
    if (i < count) b = take(b, words[i++]);
    if (i < count) c = take(c, words[i]);
    return Fold(std::rotl(a, 1) + std::rotl(b, 7) + std::rotl(c, 12) + std::rotl(d, 18), count);
  }
  // Two numbers as one word; floats go in bit for bit.
  static uint64_t Pair(uint32_t high, uint32_t low) { return uint64_t{high} << 32 | low; }
  static uint64_t Pair(int high, int low) {
    return Pair(static_cast<uint32_t>(high), static_cast<uint32_t>(low));
  }
  static uint64_t Pair(float high, float low) {
    return Pair(std::bit_cast<uint32_t>(high), std::bit_cast<uint32_t>(low));
  }

  // What painting an upright image goes by along one axis, folded into a hash: the texel that
  // each of `count` pixels from `first` on shows. A sprite that drifts by a fraction of a pixel
  // thus changes only when its pixels do.
  uint64_t TexelSteps(const Axis& axis, int first, int count);

 protected:
  // Working the steps out pixel by pixel cost more than anything else in a still frame, so the
  // answers are kept. A still scene asks the same questions in the same order every frame, which
  // is the order they are looked up in first; call this at the start of each frame.
  void BeginAsking();

 private:
  struct Answer {
    uint32_t origin, length;
    int first, count, texels;
    uint64_t hash;

    bool Answers(const Answer& question) const;
  };

  std::vector<Answer> asked, askedBefore;
  // Answers of any frame, by where the question falls in the table.
  std::vector<Answer> kept;

  struct Opacity {
    uint64_t version;
    PixelRect part;
    bool opaque;
  };
  std::vector<Opacity> opacities;
};

// Draws into pixels in memory, with nearest-neighbour sampling; y counts down. The game draws on
// the processor everywhere: enlarged pixel art repeats most of its rows, which makes that cheap,
// and tests and screenshots then see the very pixels that a player does.
class Canvas {
 public:
  explicit Canvas(Texture& target);
  // Over someone else's pixels, whose rows lie `stride` pixels apart.
  Canvas(uint32_t* pixels, int width, int height, int stride);
  // Without pixels: each call is only reported to the trace.
  Canvas(int width, int height, DrawTrace& trace);

  PixelRect bounds() const { return whole; }
  // Nothing is drawn outside the clip.
  void SetClip(const PixelRect& area) { clip = area.Intersection(whole); }
  PixelRect currentClip() const { return clip; }
  // Until Unlimit, only the pixels inside these rectangles, which must not overlap, are painted;
  // each one of them comes out exactly as a painting of the whole canvas would leave it.
  void LimitTo(std::vector<PixelRect> rectangles);
  void Unlimit();

  // Whether the canvas only traces.
  bool traces() const { return trace != nullptr; }
  // Tells the trace of one call that may paint anywhere within the target, and whose every input
  // went into `call`: for something drawn in many pieces, cheaper than telling of each.
  void TraceAsOne(const Quad& target, uint64_t call);
  // Right after TraceAsOne: tells the trace what the image, one of the pieces, hides, as drawing
  // it would.
  void TraceCover(const Texture& texture, PixelRect source, const Quad& target, const Paint& paint);
  // While tracing, for a drawing wholly decided by `key`: whether the calls it made for that key in
  // the frame before were told again, so that it need not work them out.
  bool RepeatTrace(uint64_t key) { return trace && trace->Repeat(key); }

  // Overwrites the clip area, alpha included.
  void Clear(Color color);
  void DrawImage(const Texture& texture, PixelRect source, const Quad& target, const Paint& paint);
  // Three vertices a triangle. Without a texture they are filled with the tint.
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, const Paint& paint);

  // The loops that paint a picture's pixels are built once for each of these sets of processor
  // instructions. Every build leaves the same pixels; a canvas runs the fastest one that the
  // processor has.
  enum class Instructions { kBaseline, kAvx2 };
  // Whether this processor runs that build, and the game has it for this kind of processor.
  static bool Runs(Instructions set);
  // From now on, paints with that build, which must be one that Runs; to compare the builds.
  void Use(Instructions set);

 private:
  class Shader;

  // A stretch of a row that is copied, blended or left alone.
  struct Run {
    int begin, end;
    bool opaque;
  };

  uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
  PixelRect CoveredPixels(Vec2 low, Vec2 high) const;
  // The pixels that an image may paint, and whether it stands upright.
  std::pair<PixelRect, bool> ImageArea(const Quad& target) const;
  void TellCover(const Texture& texture, const PixelRect& source, const Shader& shader,
                 const PixelRect& area, bool upright);
  static Instructions Fastest();
  // The parts of the area that may be painted, to be painted in turn.
  std::span<const PixelRect> PartsOf(const PixelRect& area);
  void PaintImage(const Texture& texture, const PixelRect& source, const Quad& target,
                  const Shader& shader, const PixelRect& area, bool upright);
  // The pixel loops. They are written once, in canvas.cpp, and inlined there into one function
  // for each set of instructions, which is built for that set.
  inline void DrawUpright(const Texture& texture, PixelRect source, const Quad& target,
                          const Shader& shader, const PixelRect& area);
  inline void DrawTurned(const Texture& texture, PixelRect source, const Quad& target,
                         const Shader& shader, const PixelRect& area);
  // Over the pixels of a row from `begin` to `end`.
  inline void FindRuns(const uint32_t* row, int begin, int end);

  uint32_t* pixels = nullptr;
  int stride = 0;
  PixelRect whole;
  PixelRect clip;
  DrawTrace* trace = nullptr;
  std::optional<std::vector<PixelRect>> limits;
  Instructions instructions = Fastest();

  std::vector<PixelRect> parts;
  std::vector<int> sourceColumns;
  std::vector<int> columnStarts;
  std::vector<uint32_t> shaded;
  std::vector<uint32_t> span;
  std::vector<Run> runs;
};

}  // namespace engine
