/*
 * Scatters random points that keep a minimum distance, growing outwards from one random start.
 * Sample picks an active point, tries candidates in a ring around it and retires it when none is
 * accepted, until no active point is left. Field decides on each candidate through a grid that
 * limits the distance checks to nearby cells. The rectangle and circle versions differ only in the
 * corners and the rejection distance they pass.
 */
#include "core/random/poisson_disk_sampler.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <stdexcept>

#include "core/geometry/vector_extensions.h"
#include "core/math/math_util.h"

namespace Jorvu::PoissonDiskSampler {

using engine::Vec2;

namespace {

constexpr float kMaxCells = 1 << 26;

// The accepted points, over a grid so fine that a cell holds at most one of them.
class Field {
 public:
  // The diagonal of a cell equals the minimum distance, so two points in one cell would be too
  // close.
  Field(Vec2 topLeft, Vec2 bottomRight, float rejectionDistance, float minimumDistance)
      : topLeft(topLeft),
        bottomRight(bottomRight),
        rejectionSqDistance(rejectionDistance > 0 ? rejectionDistance * rejectionDistance : 0),
        minimumDistance(minimumDistance),
        cellSize(minimumDistance / SQUARE_ROOT_2) {
    const Vec2 cells = (bottomRight - topLeft) / cellSize;
    // Written as a negation so that NaN is refused too, and tested in floats before the cells are
    // cast to integers.
    if (!(cellSize > 0 && cells.x >= 0 && cells.y >= 0 &&
          (cells.x + 1) * (cells.y + 1) < kMaxCells)) {
      throw std::invalid_argument("The area cannot be sampled at this distance.");
    }
    // The extra cell takes points on the far edges: a width of exactly 2 cells needs index 2.
    gridSize = glm::ivec2(cells) + 1;
    grid.resize(static_cast<size_t>(gridSize.x) * gridSize.y);
  }

  bool TryAdd(Vec2 point) {
    // Must come first, as a point outside the area may have no cell.
    if (!Covers(point)) return false;
    const glm::ivec2 cell((point - topLeft) / cellSize);
    // Points three columns apart are at least two cell sizes, about 1.41 minimum distances, from
    // each other, so two cells either way suffice.
    for (int x = std::max(0, cell.x - 2); x < std::min(gridSize.x, cell.x + 3); ++x) {
      for (int y = std::max(0, cell.y - 2); y < std::min(gridSize.y, cell.y + 3); ++y) {
        const std::optional<Vec2>& other = At(x, y);
        if (other && glm::distance(*other, point) < minimumDistance) return false;
      }
    }
    At(cell.x, cell.y) = point;
    activePoints.push_back(point);
    points.push_back(point);
    return true;
  }

  std::vector<Vec2> activePoints;
  std::vector<Vec2> points;

 private:
  bool Covers(Vec2 p) const {
    const Vec2 center = (topLeft + bottomRight) / 2.0f;
    return p.x >= topLeft.x && p.x <= bottomRight.x && p.y >= topLeft.y && p.y <= bottomRight.y &&
           (rejectionSqDistance == 0 ||
            Vector2Extension::DistanceSquared(center, p) <= rejectionSqDistance);
  }

  std::optional<Vec2>& At(int x, int y) { return grid.at(static_cast<size_t>(y) * gridSize.x + x); }

  Vec2 topLeft, bottomRight;
  float rejectionSqDistance, minimumDistance, cellSize;
  glm::ivec2 gridSize;
  std::vector<std::optional<Vec2>> grid;
};

}  // namespace

std::vector<Vec2> Sample(Vec2 topLeft, Vec2 bottomRight, float rejectionDistance,
                         float minimumDistance, int pointsPerIteration) {
  Field field(topLeft, bottomRight, rejectionDistance, minimumDistance);
  while (field.points.empty()) {
    field.TryAdd(topLeft + Vec2{MathUtil::Random(), MathUtil::Random()} * (bottomRight - topLeft));
  }
  while (!field.activePoints.empty()) {
    const int index = MathUtil::Random(static_cast<int>(field.activePoints.size()));
    // A copy, since TryAdd appends to activePoints and may move its storage.
    const Vec2 around = field.activePoints[index];
    bool grew = false;
    for (int i = 0; i < pointsPerIteration; ++i) {
      const float radius = minimumDistance + minimumDistance * MathUtil::Random();
      const float angle = MathUtil::Random() * PI2;
      grew |= field.TryAdd(around + radius * Vec2(std::sin(angle), std::cos(angle)));
    }
    if (!grew) field.activePoints.erase(field.activePoints.begin() + index);
  }
  return field.points;
}

std::vector<Vec2> SampleRectangle(Vec2 topLeft, Vec2 bottomRight, float minimumDistance,
                                  int pointsPerIteration) {
  // The 0 turns off the circle test in Covers.
  return Sample(topLeft, bottomRight, 0, minimumDistance, pointsPerIteration);
}

std::vector<Vec2> SampleCircle(Vec2 center, float radius, float minimumDistance,
                               int pointsPerIteration) {
  return Sample(center - radius, center + radius, radius, minimumDistance, pointsPerIteration);
}

}  // namespace Jorvu::PoissonDiskSampler
