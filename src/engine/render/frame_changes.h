#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/canvas.h"

namespace engine {

// Finds where a picture changed from one frame to the next by its drawing calls alone, without
// looking at a pixel. The canvas is cut into tiles; a tile has changed when the calls that touched
// it, in their order, differ from those that touched it in the frame before. Only the calls from
// the last one that covered all of a tile with opaque pixels on count there, since nothing drawn
// before it shows: a cloud drifting behind a board does not repaint the board.
class FrameChanges : public DrawTrace {
 public:
  static constexpr int kTile = 32;

  // Starts a frame. The first one, one of another size and the one after RepaintAll have changed
  // everywhere.
  void Begin(int width, int height);
  void Touch(const PixelRect& area, uint64_t call) override;
  // Each tile is told only of the part of the picture that falls in it.
  void TouchUpright(const PixelRect& area, uint64_t call, const Axis& across,
                    const Axis& down) override;
  void Cover(const PixelRect& area) override;
  // Steps are numbered from the start of the frame; a step that asks with the key that the step of
  // its number had in the frame before is told what that one was.
  void BeginStep();
  bool Repeat(uint64_t key) override;
  // The changed tiles of the frame, as rectangles within the canvas that do not overlap.
  std::vector<PixelRect> Finish();
  void RepaintAll() { everything = true; }
  // From now on, every area touched is also added to `reach`, and every area covered to
  // `covers`, until told of others; none stops it.
  void GatherInto(PixelRect* reachInto, std::vector<PixelRect>* coversInto) {
    reach = reachInto;
    covers = coversInto;
  }

 private:
  // A call as the tiles saw it: the same number in all of them, or, for an upright picture, one
  // for each tile that it touches, made of the numbers of the tile's column, which hold the call,
  // and row. `numbers` holds those of the columns and then those of the rows; so few are kept that
  // a still frame reads them at once.
  struct Call {
    PixelRect area;
    uint64_t call;
    const uint64_t* numbers = nullptr;
  };

  // The tiles from the first to the last that the area touches.
  struct TileSpan {
    int left, top, right, bottom;

    int columns() const { return right - left + 1; }
    int rows() const { return bottom - top + 1; }
  };
  TileSpan TilesOf(const PixelRect& inside) const;
  void Mark(const Call& call);
  // The tiles wholly inside the area start afresh from the call that covered them.
  void Hide(const PixelRect& area, const Call& call);
  void Gather(const PixelRect& coverArea);

  int width = 0, height = 0, columns = 0, rows = 0;
  std::vector<uint64_t> now, before;
  bool everything = true;
  PixelRect* reach = nullptr;
  std::vector<PixelRect>* covers = nullptr;

  // What a step that asked to be repeated told, in its order, as words read one after the other:
  // for each call, its kind and area, then its number or its columns' and rows' numbers; for each
  // cover, its area. A cover hides what the call told just before it left beneath, and not what
  // later calls of the step drew.
  struct Told {
    enum Kind : uint64_t { kCall, kUpright, kCover, kGather };

    std::optional<uint64_t> key;
    std::vector<uint64_t> words;

    void Add(Kind kind, const PixelRect& area);
  };
  // Tells again what a step told, as it was told.
  void Replay(const Told& what);
  std::vector<Told> told, toldBefore;
  // The step of the frame, from 1; 0 outside steps.
  size_t step = 0;
  // Whether the step has told nothing yet, which is when it may ask to be repeated.
  bool stepUntold = false;
  Told* recording = nullptr;
  // The call told last, which a cover is about; none once it has been covered. An upright one's
  // numbers are in `lastNumbers`.
  std::optional<Call> lastCall;
  std::vector<uint64_t> lastNumbers;
};

}  // namespace engine
