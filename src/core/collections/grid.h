#pragma once

#include <stdexcept>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/log.h"

namespace Jorvu {

// Rows of equal length, read as grid[row][column] with row 0 on top.
template <class T>
using Grid = std::vector<std::vector<T>>;

// Mirror images and clockwise turns of a grid. A turn throws std::out_of_range unless the grid is
// square.
namespace ArrayExtension {

template <class T>
Grid<T> FlipH(const Grid<T>& grid) {
  Grid<T> flipped;
  for (const auto& row : grid) flipped.emplace_back(row.rbegin(), row.rend());
  return flipped;
}

template <class T>
Grid<T> FlipV(const Grid<T>& grid) {
  return Grid<T>(grid.rbegin(), grid.rend());
}

template <class T>
Grid<T> Rotate90(const Grid<T>& grid) {
  const size_t side = grid.size();
  if (side == 1 && grid[0].empty()) return grid;
  Grid<T> turned(side);
  for (auto row = grid.rbegin(); row != grid.rend(); ++row) {
    if (row->size() != side) throw std::out_of_range("Only a square grid can be turned.");
    for (size_t column = 0; column < side; ++column) turned[column].push_back((*row)[column]);
  }
  return turned;
}

template <class T>
Grid<T> Rotate180(const Grid<T>& grid) {
  return Rotate90(Rotate90(grid));
}

template <class T>
Grid<T> Rotate270(const Grid<T>& grid) {
  return FlipV(FlipH(Rotate90(grid)));
}

// An angle that is no multiple of 90 is logged. It, and any angle below -720, turns nothing.
template <class T>
Grid<T> Rotate(const Grid<T>& grid, int deg) {
  const auto turn = (deg + 720LL) % 360;
  if (turn % 90 != 0) {
    engine::Log::Error(
        engine::Format("Invalid input `deg={0}`; degrees must be a multiple of 90", turn));
  }
  switch (turn) {
    case 90: return Rotate90(grid);
    case 180: return Rotate180(grid);
    case 270: return Rotate270(grid);
    default: return grid;
  }
}

}  // namespace ArrayExtension

}  // namespace Jorvu
