/*
 * Builds a cross promotion tile under the given parent and returns its widget, which sits on a new
 * child object together with the video player, while the title and the video picture hang from the
 * button's face.
 */
#include "game_services/widget_cross_promotion.h"
#include "presentation/kit/kit.h"

WidgetCrossPromotion& AddCrossPromotion(engine::SceneObject& parent, engine::Vec2 position,
                                        WidgetCrossPromotion::Location location) {
  engine::SceneObject& root = parent.AddChild("crossPromotion", position);
  auto& widget = root.Add<WidgetCrossPromotion>();
  widget.usePanelName = false;
  widget.location = location;
  widget.btnOpen = kit::BlankButton(root, "btnOpen", {}, {288, 232}, kit::Plain);
  engine::SceneObject& face = kit::Face(*widget.btnOpen);
  widget.lblTitle = kit::Text(face, "lblTitle", {}, {0, -80}, {256, 44}, kit::Caption);
  widget.texVideo = face.AddChild("texVideo", {0, 24}).Add<engine::TextureWidget>();
  widget.texVideo->SetSize({256, 144});
  widget.video = root.Add<engine::VideoPlayer>();
  // The player draws into the picture made above, so the picture has to exist by now.
  widget.video->target = widget.texVideo;
  return widget;
}
