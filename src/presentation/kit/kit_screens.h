#pragma once

#include "presentation/kit/kit.h"
#include "presentation/navigation/navigation_controller.h"
#include "presentation/navigation/panel_base.h"

// The large parts of the kit: scenes, panels and dialogs.
//
// A panel opens and closes with the first tweener of each direct child of its root, so keep looping
// motions (Pulse, Bob, Spin) off those children.
namespace kit {

// Between a scene's blocker and its fade.
inline constexpr int kDeviceScreenDepth = 1500;

// What every scene has: the UI root with its camera, navigator, blocker and fade. Add the scene's
// own panel under the navigator's object, and the scene root's component to `root`.
Jorvu::UINavigationController& Scene(SceneObject& root);

// Makes the root, which carries its panel component already, a panel that does not animate.
void Screen(SceneObject& root, Jorvu::PanelBackdropType backdrop = Jorvu::PanelBackdropType::None);

// Makes the root a panel whose content pops up over a dimmed screen, and answers that content.
SceneObject& Popup(SceneObject& root, std::string openSound = "SFX_UI_Open");
// A Popup with a cream card in it, under a ribbon that bears the title unless that is empty. The
// ribbon covers the top 60 units of the card. Answers the card.
SceneObject& Dialog(SceneObject& root, std::string title, Vec2 size,
                    std::string openSound = "SFX_UI_Open");
// A dialog's card by itself.
SceneObject& Card(SceneObject& parent, std::string title, Vec2 size);
// "btnClose", on the top right corner of a dialog's card.
engine::Button& CloseButton(SceneObject& card);

// Fills a parent of the screen's size with sky, drifting clouds and hills above the horizon, and
// meadow below it. The horizon lies `horizonOffset` above the height `horizonPoint` (0 to 1).
// Answers an object on the horizon, to plant things on.
SceneObject& Landscape(SceneObject& parent, float horizonPoint, float horizonOffset);

void BuildTransparentBackdrop(SceneObject& root);
void BuildGrayBackdrop(SceneObject& root);
void BuildBlackBackdrop(SceneObject& root);

}  // namespace kit
