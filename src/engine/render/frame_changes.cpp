/*
 * Finds which parts of the canvas differ from the frame before, from the drawing calls alone.
 * Between Begin and Finish, the calls of each step are only recorded as words. Finish compares
 * each step's words with those of the same step in the last frame, flags the tiles that differing
 * steps touched, and replays all steps to work out new hashes for just those tiles. Tiles whose
 * hash then differs from the old one are returned as rectangles. The replay also fills the reach
 * and cover lists that were set for each step.
 */
#include "engine/render/frame_changes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void FrameChanges::Told::Start(PixelRect* reachInto, std::vector<PixelRect>* coversInto) {
  key.reset();
  repeated = false;
  words.clear();
  reach = reachInto;
  covers = coversInto;
}

void FrameChanges::Told::Add(Kind kind, const PixelRect& area) {
  // A step that repeated and then told more is no longer what it was.
  repeated = false;
  // Both halves go through uint32_t so that a negative low half does not spread its sign over the
  // high one; ForEachArea casts back, so -1 comes out as -1. Covers need this, being recorded
  // unclipped.
  const auto pair = [](int a, int b) {
    return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
  };
  words.insert(words.end(), {kind, pair(area.x, area.y), pair(area.width, area.height)});
}

void FrameChanges::Begin(int newWidth, int newHeight) {
  BeginAsking();
  GatherInto(nullptr, nullptr);
  if (newWidth != width || newHeight != height) {
    width = newWidth;
    height = newHeight;
    columns = (width + kTile - 1) / kTile;
    rows = (height + kTile - 1) / kTile;
    tiles.assign(static_cast<size_t>(columns) * rows, 0);
    everything = true;
    // Emptied before the swap below, so that toldBefore is empty after a change of size and Repeat
    // cannot bring back areas clipped to the old canvas.
    told.clear();
  }
  // The older record is reused for this frame. Its steps still hold old words until Start clears
  // them, as is done here for step 0, which takes whatever is told before the first BeginStep.
  std::swap(told, toldBefore);
  step = 0;
  if (told.empty()) told.resize(1);
  told[0].Start(nullptr, nullptr);
  stepUntold = false;
  callUncovered = false;
}

void FrameChanges::BeginStep() {
  callUncovered = false;
  stepUntold = true;
  if (told.size() < ++step + 1) told.resize(step + 1);
  told[step].Start(reach, covers);
}

FrameChanges::Told& FrameChanges::Telling() {
  stepUntold = false;
  return told[step];
}

// Answers only the first question of a step, asked before the step told anything, and never for
// step 0. The key is kept even when the answer is no, so that the next frame can match it.
bool FrameChanges::Repeat(uint64_t key) {
  if (step == 0 || !std::exchange(stepUntold, false)) return false;
  Told& now = told[step];
  now.key = key;
  if (step < toldBefore.size() && toldBefore[step].key == key) {
    // Taking the words by swap avoids a copy, and leaves the old step with the empty list of this
    // one. If the step tells more afterwards, Add drops `repeated`, and Finish finds the lists
    // unequal and redoes the step's areas.
    std::swap(now.words, toldBefore[step].words);
    now.repeated = true;
    return true;
  }
  return false;
}

void FrameChanges::Touch(const PixelRect& area, uint64_t call) {
  Told& now = Telling();
  now.Add(Told::kCall, area.Intersection({0, 0, width, height}));
  now.words.push_back(call);
  callUncovered = true;
}

void FrameChanges::TouchUpright(const PixelRect& area, uint64_t call, const Axis& across,
                                const Axis& down) {
  // Only a picture whose texels are stretched over more than a tile can leave some of its tiles as
  // they were when it grows; telling any other tile by tile would cost a still frame more.
  const auto stretched = [](const Axis& axis) {
    return std::abs(axis.length) >= static_cast<float>(kTile * axis.texels);
  };
  if (!stretched(across) && !stretched(down)) {
    return DrawTrace::TouchUpright(area, call, across, down);
  }
  const PixelRect inside = area.Intersection({0, 0, width, height});
  // TilesOf needs at least one pixel. An empty call is still recorded, so that a Cover told next
  // belongs to it and hides nothing.
  if (inside.empty()) return Touch(inside, call);
  const TileSpan span = TilesOf(inside);
  Told& now = Telling();
  now.Add(Told::kUpright, inside);
  now.words.push_back(call);
  const auto steps = [&](const Axis& axis, int first, int end, int tileFirst, int tileLast,
                         std::optional<uint64_t> withCall) {
    for (int tile = tileFirst; tile <= tileLast; ++tile) {
      const int from = std::max(first, tile * kTile), to = std::min(end, (tile + 1) * kTile);
      // The stretch covered within the tile is part of its number, so that a tile at the picture's
      // edge changes when the edge moves, while tiles in the middle keep theirs if their texels
      // stay.
      const uint64_t stretch =
          uint64_t{static_cast<uint32_t>(from)} << 32 | static_cast<uint32_t>(to - from);
      const uint64_t number = Fold(stretch, TexelSteps(axis, from, to - from));
      now.words.push_back(withCall ? Fold(*withCall, number) : number);
    }
  };
  // Column numbers come first, then row numbers; Mark, Hide and the walks over the words count on
  // that order. The call goes into the columns alone, which is enough, as each tile's number joins
  // one of each.
  steps(across, inside.x, inside.x + inside.width, span.left, span.right, call);
  steps(down, inside.y, inside.y + inside.height, span.top, span.bottom, std::nullopt);
  callUncovered = true;
}

// Only the first Cover after a call in the same step can hide what lies beneath. Any other is
// recorded for the cover list alone.
void FrameChanges::Cover(const PixelRect& area) {
  Telling().Add(std::exchange(callUncovered, false) ? Told::kCover : Told::kGather, area);
}

FrameChanges::TileSpan FrameChanges::TilesOf(const PixelRect& inside) const {
  return {inside.x / kTile, inside.y / kTile, (inside.x + inside.width - 1) / kTile,
          (inside.y + inside.height - 1) / kTile};
}

// Each record is three words, the kind and the packed area, followed by as many more as its kind
// needs. `use` must return exactly that number, or the walk would read the next record from the
// wrong place.
template <class Use>
void FrameChanges::ForEachArea(const Told& what, Use use) {
  const auto high = [](uint64_t word) {
    return static_cast<int>(static_cast<uint32_t>(word >> 32));
  };
  const auto low = [](uint64_t word) { return static_cast<int>(static_cast<uint32_t>(word)); };
  for (const uint64_t *word = what.words.data(), *end = word + what.words.size(); word < end;) {
    const auto kind = static_cast<Told::Kind>(word[0]);
    const PixelRect area{high(word[1]), low(word[1]), high(word[2]), low(word[2])};
    word += 3;
    word += use(kind, area, word);
  }
}

// Runs one step through Mark, Hide and Gather in the order it was told. Hashes depend on that
// order, and a cover refers to the call last seen.
void FrameChanges::Replay(const Told& what) {
  reach = what.reach;
  covers = what.covers;
  Call last{};
  ForEachArea(what, [&](Told::Kind kind, const PixelRect& area, const uint64_t* word) -> size_t {
    switch (kind) {
      case Told::kCall:
        last = {area, word[0]};
        Mark(last);
        return 1;
      case Told::kUpright: {
        last = {area, word[0], word + 1};
        Mark(last);
        const TileSpan span = TilesOf(area);
        return 1 + span.columns() + span.rows();
      }
      case Told::kCover:
        Hide(area, last);
        Gather(area);
        return 0;
      case Told::kGather: Gather(area); return 0;
    }
    return 0;
  });
}

void FrameChanges::MarkRedone(const PixelRect& given) {
  const PixelRect area = given.Intersection({0, 0, width, height});
  if (area.empty()) return;
  const TileSpan span = TilesOf(area);
  for (int row = span.top; row <= span.bottom; ++row) {
    std::fill_n(redo.begin() + static_cast<ptrdiff_t>(row) * columns + span.left, span.columns(),
                uint8_t{1});
  }
  // `redo` flags the exact tiles; this is the smallest block of tiles around them, with which
  // ClampToRedone cuts loops short.
  redoSpan =
      redoSpan
          ? TileSpan{std::min(redoSpan->left, span.left), std::min(redoSpan->top, span.top),
                     std::max(redoSpan->right, span.right), std::max(redoSpan->bottom, span.bottom)}
          : span;
}

// Returns false when nothing is left to redo in the span. Unless everything is redone, redoSpan
// must be set, which Finish makes sure of before it replays.
bool FrameChanges::ClampToRedone(TileSpan& span) const {
  if (redoAll) return true;
  span = {std::max(span.left, redoSpan->left), std::max(span.top, redoSpan->top),
          std::min(span.right, redoSpan->right), std::min(span.bottom, redoSpan->bottom)};
  return span.left <= span.right && span.top <= span.bottom;
}

void FrameChanges::Mark(const Call& call) {
  if (call.area.empty()) return;
  if (reach) *reach = reach->Enclosing(call.area);
  const TileSpan touched = TilesOf(call.area);
  TileSpan span = touched;
  if (!ClampToRedone(span)) return;
  for (int row = span.top; row <= span.bottom; ++row) {
    uint64_t* line = tiles.data() + static_cast<ptrdiff_t>(row) * columns;
    // `numbers` is laid out from the first tile that the whole call touched, so it is indexed by
    // `touched` and not by the clamped span.
    const uint64_t rowNumber =
        call.numbers ? call.numbers[touched.columns() + row - touched.top] : 0;
    for (int column = span.left; column <= span.right; ++column) {
      if (!Redone(column, row)) continue;
      const uint64_t number =
          call.numbers ? call.numbers[column - touched.left] ^ rowNumber : call.call;
      line[column] = Fold(line[column], number);
    }
  }
}

void FrameChanges::Hide(const PixelRect& area, const Call& call) {
  // A cover hides only what its call painted over: a tile that the call did not touch keeps what
  // it had, and a picture's would have no number of its own.
  const PixelRect inside = area.Intersection(call.area);
  if (inside.empty()) return;
  // The tiles along the right and bottom edges of the canvas may be narrower than the others.
  const int right = inside.x + inside.width, bottom = inside.y + inside.height;
  // Only tiles that lie wholly inside count, so the near edges round up and the far ones down.
  // With tiles of 16 pixels, say, a cover from 20 to 50 hides just column 2, pixels 32 to 47.
  TileSpan span{(inside.x + kTile - 1) / kTile, (inside.y + kTile - 1) / kTile,
                (right == width ? columns : right / kTile) - 1,
                (bottom == height ? rows : bottom / kTile) - 1};
  if (span.left > span.right || span.top > span.bottom || !ClampToRedone(span)) return;
  const TileSpan touched = TilesOf(call.area);
  constexpr uint64_t kHidden = 0x68696464656e;
  for (int row = span.top; row <= span.bottom; ++row) {
    uint64_t* line = tiles.data() + static_cast<ptrdiff_t>(row) * columns;
    for (int column = span.left; column <= span.right; ++column) {
      if (!Redone(column, row)) continue;
      const uint64_t number = call.numbers ? call.numbers[column - touched.left] ^
                                                 call.numbers[touched.columns() + row - touched.top]
                                           : call.call;
      // Starts the hash afresh instead of folding into it, so that a change under the cover no
      // longer shows in this tile. The covering call's own number must go back in, as it is lost
      // with the rest.
      line[column] = Fold(kHidden, number);
    }
  }
}

void FrameChanges::Gather(const PixelRect& area) {
  const PixelRect inside = area.Intersection({0, 0, width, height});
  if (covers && !inside.empty()) covers->push_back(inside);
}

std::vector<PixelRect> FrameChanges::Finish() {
  GatherInto(nullptr, nullptr);
  stepUntold = false;
  // Steps past this frame's last are not to be taken for the next frame's.
  told.resize(step + 1);
  // A tile can only have changed where a step told other calls than in the frame before, or than
  // the step of its number did not tell at all.
  redoAll = std::exchange(everything, false);
  redoSpan.reset();
  if (!redoAll) {
    bool first = true;
    for (size_t index = 0; index < std::max(told.size(), toldBefore.size()); ++index) {
      const Told* now = index < told.size() ? &told[index] : nullptr;
      const Told* then = index < toldBefore.size() ? &toldBefore[index] : nullptr;
      if (now && (now->repeated || (then && now->words == then->words))) continue;
      // Cleared only once a step differs, which spares a still frame the work.
      if (std::exchange(first, false)) redo.assign(tiles.size(), 0);
      const auto mark = [&](Told::Kind kind, const PixelRect& area, const uint64_t*) -> size_t {
        MarkRedone(area);
        if (kind != Told::kUpright) return kind == Told::kCall ? 1 : 0;
        const TileSpan span = TilesOf(area);
        return 1 + span.columns() + span.rows();
      };
      // Both frames' areas are marked: the new calls may paint there, and what the old ones left
      // may have to go.
      if (now) ForEachArea(*now, mark);
      if (then) ForEachArea(*then, mark);
    }
  }
  std::vector<PixelRect> changed;
  // No step is replayed in this case, so the reach and cover lists are left as they are.
  if (!redoAll && !redoSpan) return changed;

  // Flagged tiles start from 0 and get every step folded in again, since a hash cannot have one
  // call taken out. The others keep their hash, as the calls over them are the same.
  previous = tiles;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (Redone(column, row)) tiles[static_cast<size_t>(row) * columns + column] = 0;
    }
  }
  for (const Told& what : told) Replay(what);
  GatherInto(nullptr, nullptr);

  // After a change of size the old hashes mean nothing, so the whole canvas is returned; the
  // replay above was still needed to give the next frame something to compare with.
  if (redoAll) {
    if (width > 0 && height > 0) changed.push_back({0, 0, width, height});
    return changed;
  }
  // Runs of changed tiles along each row of tiles, each joined to the one right above it when
  // both span the same columns.
  std::vector<size_t> above, here;
  // `above` and `here` hold indices into `changed`, which stay good when it grows. If columns 2
  // and 3 changed in two successive rows, the second run only adds its height to the first's
  // rectangle. The rectangles never overlap.
  for (int row = 0; row < rows; ++row) {
    const size_t first = static_cast<size_t>(row) * columns;
    here.clear();
    for (int column = 0; column < columns;) {
      if (tiles[first + column] == previous[first + column]) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < columns && tiles[first + column] != previous[first + column]) ++column;
      const int x = start * kTile, y = row * kTile;
      const PixelRect run{x, y, std::min(column * kTile, width) - x, std::min(kTile, height - y)};
      const auto joined = std::find_if(above.begin(), above.end(), [&](size_t index) {
        return changed[index].x == run.x && changed[index].width == run.width;
      });
      if (joined != above.end()) {
        changed[*joined].height += run.height;
        here.push_back(*joined);
      } else {
        here.push_back(changed.size());
        changed.push_back(run);
      }
    }
    std::swap(above, here);
  }
  return changed;
}

}  // namespace engine
