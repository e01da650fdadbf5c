#pragma once

#include "engine/clip/clip_player.h"
#include "presentation/kit/kit.h"

// What the layouts of the splash, the title and the tutorial share.
namespace title_parts {

// A bird that is only there to be looked at, on its shadow. The position is that of its feet.
engine::SceneObject& Bird(engine::SceneObject& parent, std::string name, int id,
                          engine::Vec2 position, float zoom = 1);
// Plays the clip each time the object is switched on.
engine::ClipPlayer& Animate(engine::SceneObject& object, std::string clip);

}  // namespace title_parts
