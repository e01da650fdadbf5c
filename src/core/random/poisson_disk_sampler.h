#pragma once

#include <vector>

#include "engine/base/math.h"

// Scatters points evenly but irregularly over an area, no two nearer than a minimum distance
// (Bridson's method). Each throws std::invalid_argument for a distance that is not positive or too
// fine for the area, and for an area whose corners are the wrong way round.
namespace Jorvu::PoissonDiskSampler {

inline constexpr int DEFAULT_POINTS_PER_ITERATION = 30;
inline constexpr float PI = engine::kPi;
inline constexpr float PIH = PI / 2;
inline constexpr float PI2 = PI * 2;
inline constexpr float SQUARE_ROOT_2 = 1.4142135f;

// topLeft is the corner with the lower coordinates. A positive rejectionDistance keeps the points
// that near to the centre.
std::vector<engine::Vec2> Sample(engine::Vec2 topLeft, engine::Vec2 bottomRight,
                                 float rejectionDistance, float minimumDistance,
                                 int pointsPerIteration);
std::vector<engine::Vec2> SampleRectangle(engine::Vec2 topLeft, engine::Vec2 bottomRight,
                                          float minimumDistance,
                                          int pointsPerIteration = DEFAULT_POINTS_PER_ITERATION);
std::vector<engine::Vec2> SampleCircle(engine::Vec2 center, float radius, float minimumDistance,
                                       int pointsPerIteration = DEFAULT_POINTS_PER_ITERATION);

}  // namespace Jorvu::PoissonDiskSampler
