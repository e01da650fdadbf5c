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
//
// The calls are told in steps. A frame is first only written down; at its end, the tiles are worked
// out again only where a step told other calls than in the frame before, so that a still frame
// costs no more than telling it.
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
  // its number had in the frame before is told what that one was. What is told before the first
  // step counts as a step of its own.
  void BeginStep();
  bool Repeat(uint64_t key) override;
  // The changed tiles of the frame, as rectangles within the canvas that do not overlap.
  std::vector<PixelRect> Finish();
  void RepaintAll() { everything = true; }
  // Every area that the steps begun from now on touch is added to `reach`, and every area that
  // they cover to `covers`, until told of others; none stops it. This happens in Finish, and only
  // when something changed.
  void GatherInto(PixelRect* reachInto, std::vector<PixelRect>* coversInto) {
    reach = reachInto;
    covers = coversInto;
  }

 private:
  // A call as the tiles saw it: the same number in all of them, or, for an upright picture, one
  // for each tile that it touches, made of the numbers of the tile's column, which hold the call,
  // and row. `numbers` holds those of the columns and then those of the rows.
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

  // What a step told, in its order, as words read one after the other: for each call, its kind
  // and area, then its number or its columns' and rows' numbers; for each cover, its area. A cover
  // hides what the call told just before it left beneath, and not what later calls of the step
  // drew.
  struct Told {
    enum Kind : uint64_t { kCall, kUpright, kCover, kGather };

    std::optional<uint64_t> key;
    // Whether the words are those of the same step in the frame before, which it repeated.
    bool repeated = false;
    std::vector<uint64_t> words;
    PixelRect* reach = nullptr;
    std::vector<PixelRect>* covers = nullptr;

    void Start(PixelRect* reachInto, std::vector<PixelRect>* coversInto);
    void Add(Kind kind, const PixelRect& area);
  };
  Told& Telling();
  // Calls `use` with each area that the words touch or cover.
  template <class Use>
  static void ForEachArea(const Told& what, Use use);
  // Tells the tiles again what a step told, as it was told.
  void Replay(const Told& what);
  void Mark(const Call& call);
  // The tiles wholly inside the area start afresh from the call that covered them.
  void Hide(const PixelRect& area, const Call& call);
  void Gather(const PixelRect& coverArea);
  // Whether the tile is one worked out again in this frame.
  bool Redone(int column, int row) const {
    return redoAll || redo[static_cast<size_t>(row) * columns + column];
  }
  // The part of the span that holds tiles worked out again.
  bool ClampToRedone(TileSpan& span) const;
  void MarkRedone(const PixelRect& area);

  int width = 0, height = 0, columns = 0, rows = 0;
  // The number of each tile, from all the calls that touched it in the last frame worked out.
  std::vector<uint64_t> tiles, previous;
  bool everything = true;
  PixelRect* reach = nullptr;
  std::vector<PixelRect>* covers = nullptr;

  std::vector<Told> told, toldBefore;
  // The step of the frame, from 1; 0 before the first.
  size_t step = 0;
  // Whether the step has told nothing yet, which is when it may ask to be repeated.
  bool stepUntold = false;
  // Whether the call told last has not been covered yet, which a cover is then about.
  bool callUncovered = false;

  // The tiles to work out again in this frame, and the span that holds them all.
  std::vector<uint8_t> redo;
  bool redoAll = false;
  std::optional<TileSpan> redoSpan;
};

}  // namespace engine
