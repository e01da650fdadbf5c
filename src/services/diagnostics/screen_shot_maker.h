#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace Jorvu {

enum class AnchorHorizontal { Left, Center, Right };
enum class AnchorVertical { Top, Middle, Bottom };

// A part of a picture, in fractions of it.
struct ScreenShotOption {
  float width = 0.6f;
  float height = 0.4f;
  AnchorHorizontal anchorX = AnchorHorizontal::Center;
  float offsetX = 0;
  AnchorVertical anchorY = AnchorVertical::Middle;
  float offsetY = 0;
};

// The rectangles here count y from the picture's bottom row.
namespace ScreenShotOptionExtension {

// The part of a picture to keep. `Top` anchors at y = 0, and so takes the bottom rows.
engine::PixelRect Crop(const ScreenShotOption& option, int width, int height);
// Where an overlay goes on a picture. An offset of 1 moves it from its edge to the opposite one.
engine::PixelRect Place(const ScreenShotOption& option, const engine::Texture& base,
                        const engine::Texture& overlay);

}  // namespace ScreenShotOptionExtension

// Takes small, cropped pictures of what its cameras see, with an optional overlay.
class ScreenShotMaker : public engine::Component {
 public:
  // The one created last; null once that is gone.
  static ScreenShotMaker* instance();

  bool isEnabled() const { return !cameras.empty(); }
  // At the end of this frame, into lastScreenShot.
  void TakeScreenShot(engine::Callback<const engine::Texture&> callback = {});
  // Captures `size` pixels wide, in the proportions of the given size, and crops by `crop`.
  engine::Texture TakeCroppedScreenShot(int width, int height) const;
  engine::Texture TakeCroppedScreenShot(int width, int height,
                                        const ScreenShotOption& option) const;
  void Clear() { lastScreenShot.reset(); }

  std::vector<engine::Ref<engine::Camera>> cameras;
  int size = 320;
  ScreenShotOption crop;
  std::shared_ptr<const engine::Texture> overlay;
  ScreenShotOption merge;
  std::optional<engine::Texture> lastScreenShot;

 protected:
  void OnCreate() override;

 private:
  engine::Routine TakeAtEndOfFrame(engine::Callback<const engine::Texture&> callback);
  void MergeOverlay(engine::Texture& picture) const;
};

}  // namespace Jorvu
