/*
 * Adapts positions, camera viewports and camera sizes to the shape of the screen. UISpan shifts an
 * object away from its recorded height, CameraViewport takes the first rule that matches the
 * screen's size, and the sprite fits work out how much height the camera must show. The fits run
 * on creation or on the first frame, depending on startMode.
 */
#include "presentation/widgets/screen_fitting.h"

#include <algorithm>

#include "engine/loop/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Jorvu {

namespace Screen = engine::Screen;

void UISpan::RecordOrigin() {
  // Recorded only once, so repeated calls to Apply measure from the original height and the shifts
  // do not add up.
  if (!originY) originY = object().localPosition().y;
}

void UISpan::CalcOffset() {
  RecordOrigin();
  offset = extraSpan;
  // Only screens taller than twice their width get the further margins: 1080 by 2400 does, 1080 by
  // 1920 does not.
  if (Screen::height() <= 2 * Screen::width()) return;
  offset += (type == SpanType::top ? DEVICE_GALAXY_8.top : DEVICE_GALAXY_8.bottom);
  offset += aosWideExtraSpan;
}

void UISpan::Apply(bool flag) {
  appliedFlag = flag;
  RecordOrigin();
  CalcOffset();
  object().SetLocalPosition({0, *originY + (type == SpanType::top ? -offset : offset), 0});
}

void ViewportRule::Load(const engine::DataNode& node) {
  node.Read("name", name);
  node.Read("orientation", orientation);
  node.Read("isScale", isScale);
  width = node["width"].As<float>();
  height = node["height"].As<float>();
  const engine::DataNode area = node["offset"];
  offset = {area["x"].As<float>(), area["y"].As<float>(), area["width"].As<float>(),
            area["height"].As<float>()};
}

std::optional<engine::Rect> ViewportRule::ViewportOn(engine::Vec2 screen) const {
  // A rule for 1080 by 1920 then also matches 1920 by 1080.
  const bool matchesTurned =
      orientation == ViewportOrientation::Both && screen == engine::Vec2(height, width);
  if (screen != engine::Vec2(width, height) && !matchesTurned) return std::nullopt;
  if (isScale) return offset;

  engine::Rect viewport{0, 0, 1, 1};
  if (offset.x > 0 || offset.width < screen.x) {
    viewport.width = offset.width / screen.x;
    viewport.x = offset.x / screen.x;
  }
  if (offset.y > 0 || offset.height < screen.y) {
    viewport.height = offset.height / screen.y;
    // The offset's y counts from the top and the viewport's from the bottom. On a screen 2000
    // high, a y of 100 and a height of 1800 give (2000 - 1800 - 100) / 2000 = 0.05.
    viewport.y = (screen.y - offset.height - offset.y) / screen.y;
  }
  return viewport;
}

void CameraViewport::OnCreate() {
  for (const ViewportRule& rule : ViewportConfig::instance().rules) {
    if (const auto viewport = rule.ViewportOn(Screen::size())) {
      engine::Ref<engine::Camera>(object().Get<engine::Camera>())->viewport = *viewport;
      return;
    }
  }
}

void ViewportSpriteBoundFit::OnCreate() {
  if (startMode == StartMode::OnAwake) DoFit();
}

void ViewportSpriteBoundFit::OnFirstFrame() {
  if (startMode == StartMode::OnStart) DoFit();
}

void ViewportSpriteBoundFit::DoFit() {
  switch (fitMode) {
    case FitMode::Vertical: return DoVerticalFit();
    case FitMode::Horizontal: return DoHorizontalFit();
    case FitMode::Entire: return DoEntireFit();
  }
}

float ViewportSpriteBoundFit::HeightForWidth() const {
  // The view height at which the sprite's width fills the screen: a sprite 9 wide on a 1080 by
  // 1920 screen needs 16.
  return cameraBoundSprite->bounds().size.x * Screen::size().y / Screen::size().x;
}

float ViewportSpriteBoundFit::HeightForEntire() const {
  // The larger height wins, so the whole sprite is in view.
  return std::max(HeightForWidth(), cameraBoundSprite->bounds().size.y);
}

// orthographicSize is half the height in view, hence the division.
void ViewportSpriteBoundFit::DoVerticalFit() { cam->orthographicSize = HeightForWidth() / 2; }

void ViewportSpriteBoundFit::DoHorizontalFit() {
  cam->orthographicSize = cameraBoundSprite->bounds().size.y / 2;
}

void ViewportSpriteBoundFit::DoEntireFit() { cam->orthographicSize = HeightForEntire() / 2; }

void ViewportSpriteBoundFitPerspective::DoEntireFit() {
  cam->fieldOfView = HeightForEntire() * perspectiveRatio;
}

}  // namespace Jorvu
