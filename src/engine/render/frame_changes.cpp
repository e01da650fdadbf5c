#include "engine/render/frame_changes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void FrameChanges::Begin(int newWidth, int newHeight) {
  BeginAsking();
  GatherInto(nullptr, nullptr);
  if (newWidth != width || newHeight != height) {
    width = newWidth;
    height = newHeight;
    columns = (width + kTile - 1) / kTile;
    rows = (height + kTile - 1) / kTile;
    before.assign(static_cast<size_t>(columns) * rows, 0);
    everything = true;
    told.clear();
  }
  now.assign(before.size(), 0);
  std::swap(told, toldBefore);
  step = 0;
  recording = nullptr;
  lastCall.reset();
}

void FrameChanges::BeginStep() {
  recording = nullptr;
  lastCall.reset();
  stepUntold = true;
  if (told.size() < ++step) told.resize(step);
  told[step - 1].key.reset();
}

bool FrameChanges::Repeat(uint64_t key) {
  if (step == 0 || !std::exchange(stepUntold, false)) return false;
  Told& now = told[step - 1];
  now.words.clear();
  now.key = key;
  if (step <= toldBefore.size() && toldBefore[step - 1].key == key) {
    std::swap(now.words, toldBefore[step - 1].words);
    Replay(now);
    return true;
  }
  recording = &now;
  return false;
}

void FrameChanges::Told::Add(Kind kind, const PixelRect& area) {
  const auto pair = [](int a, int b) {
    return uint64_t{static_cast<uint32_t>(a)} << 32 | static_cast<uint32_t>(b);
  };
  words.insert(words.end(), {kind, pair(area.x, area.y), pair(area.width, area.height)});
}

void FrameChanges::Replay(const Told& what) {
  const auto high = [](uint64_t word) {
    return static_cast<int>(static_cast<uint32_t>(word >> 32));
  };
  const auto low = [](uint64_t word) { return static_cast<int>(static_cast<uint32_t>(word)); };
  Call last{};
  for (const uint64_t *word = what.words.data(), *end = word + what.words.size(); word < end;) {
    const auto kind = static_cast<Told::Kind>(word[0]);
    const PixelRect area{high(word[1]), low(word[1]), high(word[2]), low(word[2])};
    word += 3;
    switch (kind) {
      case Told::kCall:
        last = {area, *word++};
        Mark(last);
        break;
      case Told::kUpright: {
        last = {area, *word++, word};
        const TileSpan span = TilesOf(area);
        word += span.columns() + span.rows();
        Mark(last);
        break;
      }
      case Told::kCover:
        Hide(area, last);
        Gather(area);
        break;
      case Told::kGather: Gather(area); break;
    }
  }
}

void FrameChanges::Touch(const PixelRect& area, uint64_t call) {
  stepUntold = false;
  lastCall = Call{area.Intersection({0, 0, width, height}), call};
  if (recording) {
    recording->Add(Told::kCall, lastCall->area);
    recording->words.push_back(call);
  }
  Mark(*lastCall);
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
  if (inside.empty()) return Touch(inside, call);
  const TileSpan span = TilesOf(inside);
  lastNumbers.clear();
  const auto steps = [&](const Axis& axis, int first, int end, int tileFirst, int tileLast,
                         std::optional<uint64_t> withCall) {
    for (int tile = tileFirst; tile <= tileLast; ++tile) {
      const int from = std::max(first, tile * kTile), to = std::min(end, (tile + 1) * kTile);
      const uint64_t stretch =
          uint64_t{static_cast<uint32_t>(from)} << 32 | static_cast<uint32_t>(to - from);
      const uint64_t number = Fold(stretch, TexelSteps(axis, from, to - from));
      lastNumbers.push_back(withCall ? Fold(*withCall, number) : number);
    }
  };
  steps(across, inside.x, inside.x + inside.width, span.left, span.right, call);
  steps(down, inside.y, inside.y + inside.height, span.top, span.bottom, std::nullopt);
  stepUntold = false;
  lastCall = Call{inside, call, lastNumbers.data()};
  if (recording) {
    recording->Add(Told::kUpright, inside);
    recording->words.push_back(call);
    recording->words.insert(recording->words.end(), lastNumbers.begin(), lastNumbers.end());
  }
  Mark(*lastCall);
}

FrameChanges::TileSpan FrameChanges::TilesOf(const PixelRect& inside) const {
  return {inside.x / kTile, inside.y / kTile, (inside.x + inside.width - 1) / kTile,
          (inside.y + inside.height - 1) / kTile};
}

void FrameChanges::Mark(const Call& call) {
  if (call.area.empty()) return;
  if (reach) *reach = reach->Enclosing(call.area);
  const TileSpan span = TilesOf(call.area);
  for (int row = span.top; row <= span.bottom; ++row) {
    uint64_t* line = now.data() + static_cast<ptrdiff_t>(row) * columns;
    if (!call.numbers) {
      for (int column = span.left; column <= span.right; ++column) {
        line[column] = Fold(line[column], call.call);
      }
      continue;
    }
    const uint64_t rowNumber = call.numbers[span.columns() + row - span.top];
    for (int column = span.left; column <= span.right; ++column) {
      line[column] = Fold(line[column], call.numbers[column - span.left] ^ rowNumber);
    }
  }
}

void FrameChanges::Cover(const PixelRect& area) {
  stepUntold = false;
  const std::optional<Call> call = std::exchange(lastCall, std::nullopt);
  if (recording) recording->Add(call ? Told::kCover : Told::kGather, area);
  if (call) Hide(area, *call);
  Gather(area);
}

void FrameChanges::Hide(const PixelRect& area, const Call& call) {
  // A cover lies within the area of its call; a tile of a picture's that the call did not touch
  // would have no number of its own, and keeps what it had.
  const PixelRect inside =
      area.Intersection(call.numbers ? call.area : PixelRect{0, 0, width, height});
  if (inside.empty()) return;
  // The tiles along the right and bottom edges of the canvas may be narrower than the others.
  const int right = inside.x + inside.width, bottom = inside.y + inside.height;
  const int firstColumn = (inside.x + kTile - 1) / kTile, firstRow = (inside.y + kTile - 1) / kTile;
  const int endColumn = right == width ? columns : right / kTile;
  const int endRow = bottom == height ? rows : bottom / kTile;
  const TileSpan touched = TilesOf(call.area);
  constexpr uint64_t kHidden = 0x68696464656e;
  for (int row = firstRow; row < endRow; ++row) {
    uint64_t* line = now.data() + static_cast<ptrdiff_t>(row) * columns;
    for (int column = firstColumn; column < endColumn; ++column) {
      const uint64_t number = call.numbers ? call.numbers[column - touched.left] ^
                                                 call.numbers[touched.columns() + row - touched.top]
                                           : call.call;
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
  recording = nullptr;
  stepUntold = false;
  // Steps past this frame's last are not to be taken for the next frame's.
  told.resize(step);
  std::vector<PixelRect> changed;
  if (std::exchange(everything, false)) {
    if (width > 0 && height > 0) changed.push_back({0, 0, width, height});
  } else {
    // Runs of changed tiles along each row of tiles, each joined to the one right above it when
    // both span the same columns.
    std::vector<size_t> above, here;
    for (int row = 0; row < rows; ++row) {
      const size_t first = static_cast<size_t>(row) * columns;
      here.clear();
      for (int column = 0; column < columns;) {
        if (now[first + column] == before[first + column]) {
          ++column;
          continue;
        }
        const int start = column;
        while (column < columns && now[first + column] != before[first + column]) ++column;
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
  }
  std::swap(now, before);
  return changed;
}

}  // namespace engine
