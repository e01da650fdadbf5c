#pragma once

#include <vector>

#include "engine/base/math.h"
#include "game_data/tables/constants.h"

namespace GameUtil {

// Evenly spaced points from the top-left corner to the opposite one, row by row, all with z = 0.
// A single column or row lies on the first corner.
std::vector<engine::Vec3> GetGridPositions(int cols, int rows, engine::Vec3 lt, engine::Vec3 rt);

// Draws what a tapped coin bird drops: a few coins, or a crate.
Treasure GetTreasure();

}  // namespace GameUtil
