#pragma once

#include <string>
#include <vector>

#include "engine/clip/clip.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Gives the object and those below it the clip's values at a time, skipping tracks that find
// nothing to animate. A weight below 1 goes only that far from the values they have now.
void ApplyPose(const Clip& clip, float time, SceneObject& root, float weight = 1);

// One line for each track that ApplyPose would skip, and for each sprite that its atlas lacks.
std::vector<std::string> FindPoseProblems(const Clip& clip, SceneObject& root);

}  // namespace engine
