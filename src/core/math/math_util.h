#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace Jorvu {

// Each throws std::overflow_error for a value that is not finite or does not fit an int.
// RoundToInt sends halves to the even neighbour.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int TruncateToInt(double value);

// The chance behind the game's rules, with some statistics and geometry. The draws come from one
// generator of its own, seeded once a run.
namespace MathUtil {

// Uniform draws

// In [0, 1).
float Random();
// In [0, max); 0 when max is 0. Throws std::out_of_range for a negative max.
int Random(int max);
// Both ends are included and may come in either order. Equal ends use no draw.
int RandomRange(int min, int max);
int RandomRange(int max);
// From min1..max1 or min2+1..max2, every value equally likely.
int RandomRange(int min1, int max1, int min2, int max2);
float RandomRangeFloat(float min, float max);
float RandomRangeFloat(float max);
float RandomRangeFloat(float min1, float max1, float min2, float max2);
bool RandomBool();
bool RandomBool(float prob);
// +1 or -1.
int RandomPN();
// One of the numbers. Throws std::out_of_range when there is none.
int RandomChoice(std::span<const int> nums);
// An index, by a draw from 0..max against the running sum of the positive weights. With max as
// their total the last of them therefore gets one extra share. Throws std::out_of_range when no
// weight is positive.
int RandomChoice(std::span<const int> weight, int max);
// The same for a draw that the caller has made.
int WeightedIndex(std::span<const int> weight, int draw);

// Triangular draws

float Uniform(float min, float max);
// The value at cumulative probability p of the distribution on [min, max] that peaks at center.
float Triangular(float p, float min, float max, float center);
float Triangular(float min, float max, float center);
int TriangularRandomRange(int min, int max, float center, float tmin, float tmax);

// A small congruential generator that gives the same sequence in every run

int SeedRandomRange(int min, int max);
int SeedRandomRange(int max);
// Restarts the sequence from the seed.
int SeedRandomRange(int min, int max, int seed);

// Sample statistics

float Mean(std::span<const float> values);
// The lower middle value of an even count. Throws std::out_of_range for no values.
float Median(std::span<const float> values);
float Variance(std::span<const float> values, float mean);
float Variance(std::span<const float> values);
float StdDev(float variance);
float StdDev(std::span<const float> values, float mean);
float StdDev(std::span<const float> values);
// The inverse of the normal distribution; infinite at p = 0 and p = 1. Throws
// std::invalid_argument for a p outside [0, 1] or a negative sigma.
float NormsInv(float p, float mu, float sigma);

// Geometry. Angles are in degrees; the directions 0 to 3 are -z, -x, +z and +x.

int AddDirectionIndex(int currDir, int offset);
engine::Vec3 MoveByDirectionIndex(int currDir, float dist);
engine::Vec3 MoveByDirectionIndex(int currDir, engine::Vec3 from, float dist);
bool IsPast(int dirIndex, engine::Vec3 pos, engine::Vec3 target);
engine::Vec3 CalcPostionOnCircle(float radius, float deg, float cx, float cy);
// Into [0, 360]; a positive multiple of 360 gives 360, and an angle that is not finite gives
// not-a-number.
float ToPositiveAngle(float angle);
// The unsigned angle between two vectors; 0 when either has no length.
float Angle(engine::Vec3 a, engine::Vec3 b);
// How far a tilts when it takes b's height.
float AngleY(engine::Vec3 a, engine::Vec3 b);
// The shorter way between two angles of one turn.
float BetweeenAngle(float a, float b);
// Whether x lies strictly inside the shorter arc between a and b.
bool IsAngleBetween(float x, float a, float b);
float RoundToNearest(float v, float roundToNearest);
bool IsSame(float a, float b, float threshold);
bool IsSame(engine::Vec3 a, engine::Vec3 b, float threshold);
float CalcJumpDistance(float velocityX, float velocityY, float gravity);
// Evenly timed points of a jump's first second. Throws std::overflow_error for a negative length.
std::vector<engine::Vec3> GetJumpTrajectory(float velocityX, float velocityY, float gravity,
                                            int length, engine::Vec3 initialPos = {});

}  // namespace MathUtil

}  // namespace Jorvu
