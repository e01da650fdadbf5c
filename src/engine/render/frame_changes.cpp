#include "engine/render/frame_changes.h"

#include <algorithm>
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
  now.calls.clear();
  now.key = key;
  if (step <= toldBefore.size() && toldBefore[step - 1].key == key) {
    std::swap(now.calls, toldBefore[step - 1].calls);
    for (const Told::Call& call : now.calls) {
      if (call.covers) {
        Hide(call.area, call.call);
        Gather(call.area);
      } else {
        Mark(call.area, call.call);
      }
    }
    return true;
  }
  recording = &now;
  return false;
}

void FrameChanges::Touch(const PixelRect& area, uint64_t call) {
  stepUntold = false;
  lastCall = call;
  if (recording) recording->calls.push_back({area, call, false});
  Mark(area, call);
}

void FrameChanges::Mark(const PixelRect& area, uint64_t call) {
  const PixelRect inside = area.Intersection({0, 0, width, height});
  if (inside.empty()) return;
  if (reach) *reach = reach->Enclosing(inside);
  const int right = (inside.x + inside.width - 1) / kTile,
            bottom = (inside.y + inside.height - 1) / kTile;
  for (int row = inside.y / kTile; row <= bottom; ++row) {
    uint64_t* tiles = now.data() + static_cast<ptrdiff_t>(row) * columns;
    for (int column = inside.x / kTile; column <= right; ++column) {
      tiles[column] = Fold(tiles[column], call);
    }
  }
}

void FrameChanges::Cover(const PixelRect& area) {
  stepUntold = false;
  if (const std::optional<uint64_t> call = std::exchange(lastCall, std::nullopt)) {
    if (recording) recording->calls.push_back({area, *call, true});
    Hide(area, *call);
  }
  Gather(area);
}

void FrameChanges::Hide(const PixelRect& area, uint64_t call) {
  const PixelRect inside = area.Intersection({0, 0, width, height});
  if (inside.empty()) return;
  // The tiles along the right and bottom edges of the canvas may be narrower than the others.
  const int right = inside.x + inside.width, bottom = inside.y + inside.height;
  const int firstColumn = (inside.x + kTile - 1) / kTile, firstRow = (inside.y + kTile - 1) / kTile;
  const int endColumn = right == width ? columns : right / kTile;
  const int endRow = bottom == height ? rows : bottom / kTile;
  constexpr uint64_t kHidden = 0x68696464656e;
  for (int row = firstRow; row < endRow; ++row) {
    uint64_t* tiles = now.data() + static_cast<ptrdiff_t>(row) * columns;
    for (int column = firstColumn; column < endColumn; ++column) {
      tiles[column] = Fold(kHidden, call);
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
