#pragma once

#include "engine/scene/scene_object.h"

// One template under "Birds/" for each bird in colour and in gray, and the coin bird's three.
void RegisterBirdPictures();

void BuildCoin(engine::SceneObject& root);
void BuildTreasure(engine::SceneObject& root);
void BuildHudScore(engine::SceneObject& root);
// A cell of the field. It is laid out in art pixels, and its view scales it up.
void BuildBirdItem(engine::SceneObject& root);
