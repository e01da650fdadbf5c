/*
 * Builds the frame that the overlays share: a dimming veil, a content object for the widgets and,
 * for the card form, a title, an opening effect and the close button that DeviceOverlay::OnCreate
 * relies on.
 */
#include "engine/tween/tweener.h"
#include "presentation/kit/kit_screens.h"
#include "screens/device/device_overlay.h"

using engine::SceneObject;

SceneObject& BuildOverlayLayer(SceneObject& root) {
  root.Add<engine::UIRoot>();
  root.Add<engine::Panel>().depth = kit::kDeviceScreenDepth;
  engine::Sprite& veil = kit::Image(root, "veil", "white");
  veil.color = kit::kInk.WithAlpha(0.68f);
  // Without a tap area the veil would only dim what lies beneath, and not take its taps.
  veil.AddTapArea();
  veil.SetAnchors(engine::Anchors::Fill(32));
  return kit::FullScreen(root, "content");
}

SceneObject& BuildOverlayCard(DeviceOverlay& overlay, std::string title, engine::Vec2 size) {
  SceneObject& content = BuildOverlayLayer(overlay.object());
  // Scales the content and not the root, so the veil covers the screen from the start while the
  // card grows.
  content.Add<engine::TweenScale>().Set(engine::Vec3(0), engine::Vec3(1), 0.2f,
                                        engine::Ease::OutBack);
  kit::SoundOnShow(content, "SFX_UI_Open");
  SceneObject& card = kit::Card(content, std::move(title), size);
  overlay.btnClose = kit::CloseButton(card);
  return card;
}
