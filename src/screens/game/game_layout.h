#pragma once

#include "play_field/round/v_panel_game.h"
#include "presentation/kit/kit.h"

// The parts that every game screen is put together from. The field fills the middle of the screen,
// up to y = 340; the timer and the fence lie above it, up to y = 500; the sky above them is for
// each mode to fill. Positions count from the screen's middle.
namespace game_layout {

using engine::SceneObject;
using engine::Vec2;

// The meadow, the fence, the ground, the timer, the items, the ready call and the sounds. Call it
// first; the others add to the panel's widTop.
void Field(VPanelGame& panel, std::string musicId);
// The player's lives.
void Hearts(VPanelGame& panel, Vec2 position);
// A frame for a wanted bird, 232 x 264 large. Answers the holder to put the bird in.
SceneObject& TargetFrame(VPanelGame& panel, Vec2 position);
// A TargetFrame whose bird makes an entrance, followed by footprints across the field.
void PresentedTarget(VPanelGame& panel, Vec2 position);
// 288 x 112, with its tail to the left. The text is that of its FIND state.
void Balloon(VPanelGame& panel, Vec2 position, std::string findText = "@game.find");

}  // namespace game_layout
