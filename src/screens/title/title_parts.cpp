/*
 * Makes the decorative birds and the self-starting clip players of the layouts. Both functions
 * return what they made, so that a caller can add clips or change a speed.
 */
#include "screens/title/title_parts.h"

#include "game_data/game_data.h"
#include "game_data/tables/game_settings.h"

namespace title_parts {

using engine::SceneObject;

SceneObject& Bird(SceneObject& parent, std::string name, int id, engine::Vec2 position,
                  float zoom) {
  SceneObject& bird = parent.AddChild(std::move(name), position);
  // The offset grows with the zoom, so the shadow keeps its place under the feet: 4 at zoom 1, 6
  // at 1.5.
  kit::Image(bird, "shadow", "shadow", {0, 4 * zoom}, zoom);
  engine::SpriteFrames& frames = kit::Animation(bird, "body", GameData::GetCharacterAnimPrefix(id),
                                                {}, zoom, GameSettings::instance().unitAtlasColor);
  // Puts the body's lower edge on the given position at any zoom.
  frames.object().Get<engine::Sprite>()->pivot = engine::Pivot::Bottom;
  // Keeps a flock from moving in step.
  frames.framesPerSecond = 7 + id % 4;
  return bird;
}

engine::ClipPlayer& Animate(SceneObject& object, std::string clip) {
  auto& player = object.Add<engine::ClipPlayer>();
  player.clips = {std::move(clip)};
  player.playOnEnable = true;
  return player;
}

}  // namespace title_parts
