/*
 * Spaces the cells of a grid evenly between two corners and draws treasure from the weighted
 * tables.
 */
#include "game_data/tables/game_util.h"

#include "core/math/math_util.h"

namespace GameUtil {
namespace {

float Along(float from, float to, int count, int index) {
  // Also avoids dividing by zero for a single column or row.
  if (count < 2) return from;
  // Six columns from 90 to 905 are 163 apart, so index 5 lands on 905.
  return from + (to - from) / static_cast<float>(count - 1) * static_cast<float>(index);
}

const TreasureData& Draw(const std::vector<TreasureData>& table) {
  std::vector<int> weights;
  int sum = 0;
  for (const TreasureData& row : table) {
    weights.push_back(row.prob);
    sum += row.prob;
  }
  return table.at(Jorvu::MathUtil::RandomChoice(weights, sum));
}

}  // namespace

std::vector<engine::Vec3> GetGridPositions(int cols, int rows, engine::Vec3 lt, engine::Vec3 rt) {
  std::vector<engine::Vec3> points;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      points.emplace_back(Along(lt.x, rt.x, cols, col), Along(lt.y, rt.y, rows, row), 0.0f);
    }
  }
  return points;
}

Treasure GetTreasure() {
  const TreasureData& first = Draw(Constants::TREASURES);
  if (first.type == TreasureData::Coins) return {false, first};
  // The crate table has no crate rows, so a second draw is always the last.
  return {true, Draw(Constants::TREASURE_CRATES)};
}

}  // namespace GameUtil
