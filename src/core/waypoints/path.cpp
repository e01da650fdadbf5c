/*
 * Works out the geometry of a route and keeps, for each mover, the points it took and the part it
 * is on. A mover first captures a point for its starting waypoint; each StartNextPart then
 * captures the next one and stores the polyline between the two. GetPoint walks that stored
 * polyline, while GetLength builds it again from the same captured points. Curved segments become
 * polylines through the Bezier functions, and the renderers hand such point lists to a line.
 */
#include "core/waypoints/path.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <utility>

#include "core/collections/list_extension.h"
#include "core/math/easing.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"

namespace Jorvu::Waypoints {

using engine::Ref;
using engine::Vec3;

namespace {

void ShowLine(const engine::SceneObject& object, Points points) {
  const Ref<engine::LineRenderer> line = object.Get<engine::LineRenderer>();
  line->sortingOrder = 10;
  line->positions = std::move(points);
}

}  // namespace

Vec3 UnitDirection(Vec3 vector) {
  // The threshold keeps a vector of almost no length from being divided by zero or blown up by
  // rounding.
  const float length = glm::length(vector);
  return length > 1e-5f ? vector / length : Vec3();
}

namespace BezierApproximation {

Vec3 GetPoint(Vec3 point1, Vec3 handle1, Vec3 point2, Vec3 handle2, float t) {
  // Bezier3 takes both end points before the handles, unlike the functions here.
  return EasingUtil::Bezier3(point1, point2, handle1, handle2, t);
}

Points GetLines(Vec3 point1, Vec3 handle1, Vec3 point2, Vec3 handle2, int count) {
  Points points{point1};
  // Only inner points are computed: a count of 4 gives t = 0.25, 0.5 and 0.75. The ends are added
  // as given, so adjoining segments meet without rounding.
  for (int k = 1; k < count; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(count);
    points.push_back(GetPoint(point1, handle1, point2, handle2, t));
  }
  points.push_back(point2);
  return points;
}

float GetLength(std::span<const Vec3> points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

float GetLength(Vec3 point1, Vec3 handle1, Vec3 point2, Vec3 handle2, int linesCount) {
  return GetLength(GetLines(point1, handle1, point2, handle2, linesCount));
}

}  // namespace BezierApproximation

Vec3 RandomWaypoint::FromUnitCircle(engine::Vec2 point) const {
  // Stretching must come before turning. With radii 2 and 1 and a rotation of 90, the unit point
  // (1, 0) becomes (2, 0), then (0, 2) from the centre.
  const Vec3 stretched{point.x * radiusX, point.y * radiusY, 0};
  return engine::AngleAxis(rotation, {0, 0, 1}) * stretched + object().position();
}

Vec3 RandomWaypoint::GenerateRandomPoint() const {
  return FromUnitCircle(engine::Random::shared().InsideUnitCircle());
}

Points RandomWaypoint::GetEllipsePoints() const {
  Points points(ELLIPSE_RESOLUTION + 1);
  UpdateEllipsePoints(points);
  return points;
}

void RandomWaypoint::UpdateEllipsePoints(Points& points) const {
  // Both ends are included: the last angle is a full turn and repeats the first point, which makes
  // 26 points.
  for (int i = 0; i <= ELLIPSE_RESOLUTION; ++i) {
    const float angle = static_cast<float>(i) / ELLIPSE_RESOLUTION * 2 * engine::kPi;
    points.at(i) = FromUnitCircle({std::cos(angle), std::sin(angle)});
  }
}

Points Path::Segment(int from, Vec3 start, int to, Vec3 end, bool forward) const {
  // GetPoint relies on a straight part having exactly these two points.
  if (!isCurved) return {start, end};
  // A handle keeps its offset from the waypoint wherever the mover's point for it lies.
  const auto reach = [&](int index) {
    return (GetHandle1(index) - Waypoint(index).position()) * (forward ? 1.0f : -1.0f);
  };
  // The curve leaves along the first handle and arrives along its mirror image. Backwards the sign
  // flips: with a handle at +1 from the waypoint, a mover leaves by -1 and arrives by +1, so it
  // retraces the forward curve.
  return BezierApproximation::GetLines(start, start + reach(from), end, end - reach(to),
                                       linesCount);
}

Points Path::GetPoints() const {
  const int count = waypointsCount();
  if (count == 0) return {};
  Points points{Waypoint(0).position()};
  // A closed path has one more segment, from the last waypoint back to the first.
  for (int from = 0; from < (isClosed ? count : count - 1); ++from) {
    const int to = (from + 1) % count;
    const Points segment = Segment(from, points.back(), to, Waypoint(to).position(), true);
    // Skips the segment's first point, which is already the last one in the list.
    points.insert(points.end(), segment.begin() + 1, segment.end());
  }
  return points;
}

int Path::GetIndex(const engine::SceneObject* waypoint) const {
  // A negative result for a waypoint that is not found becomes 0.
  return std::max(0, ArrayExtension::IndexOf(waypoints, waypoint));
}

float Path::GetDelay(int index) const {
  return HasDelay(index) ? Waypoint(index).Get<DelayWaypoint>()->duration : 0;
}

Vec3 Path::GetHandle1(int index) const { return Waypoint(index).ToWorld(bezierPoints.at(index)); }
Vec3 Path::GetHandle2(int index) const {
  // A waypoint at 5 with its first handle at 7 has its second at 3.
  return 2.0f * Waypoint(index).position() - GetHandle1(index);
}
void Path::SetHandle1(int index, Vec3 world) {
  bezierPoints.at(index) = Waypoint(index).ToLocal(world);
}

Vec3 Path::CapturePosition(Mover mover, int index) {
  const auto* random = Waypoint(index).Get<RandomWaypoint>();
  const Vec3 point = random ? random->GenerateRandomPoint() : Waypoint(index).position();
  // Stored under the mover's lifeline, so a random point stays the same for this mover until the
  // next capture.
  return travellers[mover.lifeline()].capturedPositions[index] = point;
}

Points Path::PartOf(Mover mover, int fromIndex, int toIndex, bool forward) const {
  const auto& captured = travellers.at(mover.lifeline()).capturedPositions;
  return Segment(fromIndex, captured.at(fromIndex), toIndex, captured.at(toIndex), forward);
}

void Path::StartNextPart(Mover mover, int fromIndex, int toIndex, bool isForwardDirection) {
  // Only the end is captured anew. The start keeps the point taken when the mover headed there, so
  // consecutive parts join even at random waypoints. PartOf reads both, so this must come first.
  CapturePosition(mover, toIndex);
  travellers[mover.lifeline()].part = PartOf(mover, fromIndex, toIndex, isForwardDirection);
  // Entries of destroyed movers stay until some mover next starts a part on this path.
  ClearDestroyedMovers();
}

float Path::GetLength(Mover mover, int fromIndex, int toIndex, bool isForwardDirection) const {
  return BezierApproximation::GetLength(PartOf(mover, fromIndex, toIndex, isForwardDirection));
}

Vec3 Path::GetPoint(Mover mover, float time) const {
  const Points& part = travellers.at(mover.lifeline()).part;
  if (!isCurved) return engine::Lerp(part.at(0), part.at(1), time);
  // Staying a little behind keeps rounding from carrying the end of the part off the polyline.
  float remaining = (time - 0.001f) * BezierApproximation::GetLength(part);
  for (size_t i = 1; i < part.size(); ++i) {
    const float length = glm::distance(part[i - 1], part[i]);
    // At time 0 the remaining length is slightly negative, -0.01 for a part of length 10, and the
    // first line is extended backwards by that much.
    if (remaining <= length) return part[i - 1] + UnitDirection(part[i] - part[i - 1]) * remaining;
    remaining -= length;
  }
  // Reached when the time lies beyond the part, as 1.1 does on a part of length 10: about 0.99 is
  // left after the last line.
  throw std::out_of_range(
      engine::Format("Get point error for time:{0}, remainedLength: {1}", time, remaining));
}

void Path::ClearDestroyedMovers() {
  std::erase_if(travellers, [](const auto& entry) { return !*entry.first; });
}

// Takes the points once, so later changes to the path do not show in the line.
void PathRenderer::OnCreate() { ShowLine(object(), Ref<Path>(object().Get<Path>())->GetPoints()); }

void RandomWaypointRenderer::OnCreate() {
  ShowLine(object(), Ref<RandomWaypoint>(object().Get<RandomWaypoint>())->GetEllipsePoints());
}

}  // namespace Jorvu::Waypoints
