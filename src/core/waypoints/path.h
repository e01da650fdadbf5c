#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace Jorvu::Waypoints {

using Points = std::vector<engine::Vec3>;

// A line that a debugging view may draw to explain a component.
struct Guide {
  Points points;
  engine::Color color;
};

// Of length 1, or zero for a vector too short to point anywhere.
engine::Vec3 UnitDirection(engine::Vec3 vector);

// Cubic Bezier curves as polylines.
namespace BezierApproximation {

using engine::Vec3;

Vec3 GetPoint(Vec3 point1, Vec3 handle1, Vec3 point2, Vec3 handle2, float t);
// count + 1 points, and never fewer than the two ends.
Points GetLines(Vec3 point1, Vec3 handle1, Vec3 point2, Vec3 handle2, int count);
float GetLength(std::span<const Vec3> points);
float GetLength(Vec3 point1, Vec3 handle1, Vec3 point2, Vec3 handle2, int linesCount);

}  // namespace BezierApproximation

// Makes a mover wait at its waypoint.
class DelayWaypoint : public engine::Component {
 public:
  float duration = 0;
};

// Makes a mover aim at a random point of an ellipse around its waypoint.
class RandomWaypoint : public engine::Component {
 public:
  static constexpr int ELLIPSE_RESOLUTION = 25;

  engine::Vec3 GenerateRandomPoint() const;
  // The outline; its last point closes it.
  Points GetEllipsePoints() const;
  // Throws std::out_of_range when there is no room for all the points.
  void UpdateEllipsePoints(Points& points) const;

  float radiusX = 0, radiusY = 0;
  // Degrees about z.
  float rotation = 0;

 private:
  engine::Vec3 FromUnitCircle(engine::Vec2 point) const;
};

// A route through waypoints, straight or curved, open or closed. Any number of movers may travel
// it at once, each on a part of its own between the points it took for two waypoints. An index
// outside the path, or a point or part that the mover has not taken, throws std::out_of_range.
class Path : public engine::Component {
 public:
  using Mover = const engine::Object&;

  int waypointsCount() const { return static_cast<int>(waypoints.size()); }
  // The whole route, without the movers' random points.
  Points GetPoints() const;
  Guide GetGuide() const { return {GetPoints(), color}; }
  // 0 for an object that is not a waypoint.
  int GetIndex(const engine::SceneObject* waypoint) const;
  bool HasDelay(int index) const { return Waypoint(index).Get<DelayWaypoint>() != nullptr; }
  // 0 without a delay.
  float GetDelay(int index) const;

  // In the world. The second handle mirrors the first through the waypoint.
  engine::Vec3 GetHandle1(int index) const;
  engine::Vec3 GetHandle2(int index) const;
  void SetHandle1(int index, engine::Vec3 world);

  // Takes a new point for the waypoint, which holds for this mover until it takes another.
  engine::Vec3 CapturePosition(Mover mover, int index);
  void StartNextPart(Mover mover, int fromIndex, int toIndex, bool isForwardDirection);
  float GetLength(Mover mover, int fromIndex, int toIndex, bool isForwardDirection) const;
  // At a fraction of the mover's part.
  engine::Vec3 GetPoint(Mover mover, float time) const;

  std::vector<engine::Ref<engine::SceneObject>> waypoints;
  // Each waypoint's first handle, in its own space. Only a curved path needs them.
  Points bezierPoints;
  bool isCurved = false;
  bool isClosed = false;
  // For each curved segment.
  int linesCount = 25;
  engine::Color color;

 private:
  struct Traveller {
    std::map<int, engine::Vec3> capturedPositions;
    Points part;
  };

  engine::SceneObject& Waypoint(int index) const { return *waypoints.at(index); }
  Points Segment(int from, engine::Vec3 start, int to, engine::Vec3 end, bool forward) const;
  Points PartOf(Mover mover, int fromIndex, int toIndex, bool forward) const;
  void ClearDestroyedMovers();

  // By lifeline, which unlike an address is never reused while it is held here.
  std::map<engine::Lifeline, Traveller> travellers;
};

// A path as plain data.
struct PathData {
  Points waypoints;
  std::vector<float> delayPoints;
  std::vector<bool> randomPoints;
  bool isClosed = false;
  bool isCurved = false;
  int linesCount = 0;
  Points bezierPoints;
  engine::Color color;
  Points drawPoints;
};

// Shows its object's Path, as it is at creation, through its object's LineRenderer.
class PathRenderer : public engine::Component {
  void OnCreate() override;
};

// The same for the ellipse of its object's RandomWaypoint.
class RandomWaypointRenderer : public engine::Component {
  void OnCreate() override;
};

}  // namespace Jorvu::Waypoints
