#include "services/diagnostics/screen_shot_maker.h"

#include <algorithm>

#include "core/math/math_util.h"
#include "engine/base/per_run.h"
#include "engine/loop/application.h"
#include "engine/render/scene_drawing.h"

namespace Jorvu {
namespace {

using engine::PixelRect;
using engine::Texture;

int PartOf(float fraction, int length, int limit) {
  return std::clamp(FloorToInt(fraction * static_cast<float>(length)), 0, limit);
}

// Where a span starts when it leaves `room` free: at the near end (0), the middle (1) or the far
// end (2), and then moved by `shift`.
int StartOf(int anchor, int room, float shift) {
  const int wholePixels = room * anchor / 2;
  return std::clamp(FloorToInt(static_cast<float>(wholePixels) + shift), 0, room);
}

float FractionOf(int index, int count) {
  return static_cast<float>(index) / static_cast<float>(count);
}

}  // namespace

PixelRect ScreenShotOptionExtension::Crop(const ScreenShotOption& option, int width, int height) {
  const int keptWidth = PartOf(option.width, width, width),
            keptHeight = PartOf(option.height, height, height);
  return {StartOf(static_cast<int>(option.anchorX), width - keptWidth,
                  option.offsetX * static_cast<float>(width)),
          StartOf(static_cast<int>(option.anchorY), height - keptHeight,
                  option.offsetY * static_cast<float>(height)),
          keptWidth, keptHeight};
}

PixelRect ScreenShotOptionExtension::Place(const ScreenShotOption& option, const Texture& base,
                                           const Texture& overlay) {
  const int scaledHeight =
      FloorToInt(FractionOf(overlay.height(), overlay.width()) * static_cast<float>(base.width()));
  const int width = PartOf(option.width, base.width(), base.width());
  const int height = PartOf(option.height, scaledHeight, base.height());
  const auto start = [](int anchor, int room, float offset) {
    const int reach = anchor == 0 ? room : anchor == 1 ? room / 2 : -room;
    return StartOf(anchor, room, offset * static_cast<float>(reach));
  };
  return {start(static_cast<int>(option.anchorX), base.width() - width, option.offsetX),
          start(2 - static_cast<int>(option.anchorY), base.height() - height, option.offsetY),
          width, height};
}

ScreenShotMaker* ScreenShotMaker::instance() {
  return engine::PerRun<engine::Ref<ScreenShotMaker>>();
}
void ScreenShotMaker::OnCreate() { engine::PerRun<engine::Ref<ScreenShotMaker>>() = this; }

void ScreenShotMaker::TakeScreenShot(engine::Callback<const Texture&> callback) {
  StartRoutine(TakeAtEndOfFrame(std::move(callback)));
}

engine::Routine ScreenShotMaker::TakeAtEndOfFrame(engine::Callback<const Texture&> callback) {
  co_yield engine::Wait::EndOfFrame();
  // The callback gets a picture of its own, since it may clear the maker's.
  const Texture picture = TakeCroppedScreenShot(engine::Screen::width(), engine::Screen::height());
  lastScreenShot = picture;
  callback(picture);
}

Texture ScreenShotMaker::TakeCroppedScreenShot(int width, int height) const {
  return TakeCroppedScreenShot(size, RoundToInt(static_cast<double>(size) * height / width), crop);
}

Texture ScreenShotMaker::TakeCroppedScreenShot(int width, int height,
                                               const ScreenShotOption& option) const {
  std::vector<engine::Camera*> live(cameras.begin(), cameras.end());
  std::erase(live, nullptr);
  const Texture screen = engine::CaptureScreen(live);
  const PixelRect kept = ScreenShotOptionExtension::Crop(option, width, height);
  Texture picture(kept.width, kept.height);
  for (int y = 0; y < kept.height; ++y) {
    for (int x = 0; x < kept.width; ++x) {
      const engine::Color color =
          screen.SampleBilinear(FractionOf(2 * (kept.x + x) + 1, 2 * width),
                                FractionOf(2 * (kept.y + y) + 1, 2 * height));
      picture.SetPixel(x, kept.height - 1 - y, engine::ToPixel(color.WithAlpha(1)));
    }
  }
  if (overlay) MergeOverlay(picture);
  return picture;
}

void ScreenShotMaker::MergeOverlay(Texture& picture) const {
  const PixelRect area = ScreenShotOptionExtension::Place(merge, picture, *overlay);
  for (int j = 0; j < area.height; ++j) {
    const int row = picture.height() - 1 - (area.y + j);
    for (int i = 0; i < area.width; ++i) {
      const engine::Color over =
          overlay->SampleBilinear(FractionOf(i, area.width), FractionOf(j, area.height));
      const engine::Color under = engine::ToColor(picture.GetPixel(area.x + i, row));
      picture.SetPixel(area.x + i, row, engine::ToPixel(engine::Lerp(under, over, over.a)));
    }
  }
}

}  // namespace Jorvu
