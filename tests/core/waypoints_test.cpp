/*
 * Sends movers along small paths and checks where they are after given times. Travel builds a
 * mover at speed 1, so seconds equal units of length and expected places can be worked out by
 * hand. IsAfter advances the clock before it looks, so successive checks within a test add up. The
 * last two tests question the path and a waypoint directly, with the test itself as the traveller.
 */
#include <glm/geometric.hpp>

#include "core/waypoints/movers.h"
#include "engine/render/renderer.h"
#include "support/engine_test.h"

namespace Jorvu::Waypoints {
namespace {

using engine::Vec2;
using engine::Vec3;

class WaypointsTest : public EngineTest {
 protected:
  static Path& NewPath(const std::vector<Vec2>& places) {
    auto& path = NewObject("path").Add<Path>();
    for (const Vec2& place : places)
      path.waypoints.push_back(path.object().AddChild("point", place));
    // The curve data runs parallel to the waypoints, so both lists need the same length.
    path.bezierPoints.resize(places.size());
    return path;
  }
  // Two parts of length 1; closing the path adds a diagonal of about 1.41.
  static Path& Corner() { return NewPath({{0, 0}, {1, 0}, {1, 1}}); }

  // The body is added before the mover, so that a mover that steers one finds it. Options set on
  // the returned mover come after Go; those that matter at the start need another Go.
  template <class Mover = WaypointsMover>
  Mover& Travel(Path& path, LoopType loopType) {
    auto& object = NewObject("mover");
    object.Add<engine::Body2D>();
    auto& mover = object.Add<Mover>();
    mover.loopType = loopType;
    mover.onFinished.Add({this, [this] { ++finishes; }});
    mover.SetSpeed(1);
    mover.Go(path);
    return mover;
  }

  testing::AssertionResult IsAfter(double seconds, WaypointsMover& mover, Vec2 place) {
    Wait(seconds);
    const Vec3 at = mover.object().position();
    // The tolerance is a little more than one frame's travel at speed 1, about 0.017.
    if (glm::distance(at, Vec3(place, 0)) < 0.025f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is at " << at.x << ", " << at.y;
  }

  int finishes = 0;
};

TEST_F(WaypointsTest, ASingleRunEndsOnceAndGoStartsAfresh) {
  for (const bool closed : {false, true}) {
    finishes = 0;
    Path& path = Corner();
    path.isClosed = closed;
    auto& mover = Travel(path, LoopType::Once);
    EXPECT_TRUE(IsAfter(5, mover, closed ? Vec2(0, 0) : Vec2(1, 1)));
    mover.destroyWhenFinished = true;
    // Starts from the first waypoint again, wherever the last run ended.
    mover.Go(path);
    EXPECT_TRUE(IsAfter(1.5, mover, {1, 0.5}));
    EXPECT_EQ(finishes, 1);
    // The mover destroys itself at the end of this run, so a plain reference could not be asked
    // afterwards.
    const engine::Ref<WaypointsMover> ref = mover;
    // With the 1.5 seconds before, this makes 3.5, just enough for the closed path of about 3.41.
    Wait(2);
    EXPECT_EQ(finishes, 2);
    EXPECT_FALSE(ref);
  }
}

TEST_F(WaypointsTest, LoopsJumpOrGoRoundAndPingPongsTurn) {
  const struct {
    LoopType type;
    bool closed;
    std::vector<Vec2> eachSecond;
  } cases[] = {
      {LoopType::Loop, false, {{1, 0.25}, {0.75, 1}, {0.25, 0}, {1, 0.25}}},
      {LoopType::Loop, true, {{1, 0.25}, {0.75, 1}, {0, 0.75}, {0.25, 0}}},
      {LoopType::PingPong,
       false,
       {{1, 0.25}, {0.75, 1}, {0.25, 1}, {1, 0.75}, {0.75, 0}, {0.25, 0}}},
      {LoopType::PingPong,
       true,
       {{1, 0.25}, {0.75, 1}, {0, 0.75}, {0, 0.25}, {0.25, 1}, {1, 0.75}, {0.75, 0}, {0.25, 0}}}};
  for (const auto& c : cases) {
    Path& path = NewPath({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    path.isClosed = c.closed;
    auto& mover = Travel(path, c.type);
    // The quarter second keeps the checks away from the corners. The open square is 3 long: after
    // 3.25 seconds a Loop has jumped to the start and on to (0.25, 0), while a PingPong has turned
    // back to (0.25, 1). Closed, it is 4 long, and at 4.25 a PingPong goes back up the left side
    // at (0, 0.25).
    Wait(0.25);
    // Each place builds on the time already spent, so the first miss ends the test; the number
    // printed is the index of the case.
    for (const Vec2& place : c.eachSecond) ASSERT_TRUE(IsAfter(1, mover, place)) << &c - cases;
  }
}

TEST_F(WaypointsTest, PausesAndNewSpeedsNeverMakeItJump) {
  auto& mover = Travel(Corner(), LoopType::Once);
  mover.SetSpeed(0);
  EXPECT_TRUE(IsAfter(1, mover, {0, 0}));
  mover.SetSpeed(0.5f);
  Wait(1);
  mover.Pause();
  EXPECT_TRUE(IsAfter(5, mover, {0.5, 0}));
  mover.Resume();
  mover.SetSpeed(60);
  // One frame at speed 60 is a whole unit. From (0.5, 0) half of it reaches the corner, and the
  // rest must carry on into the next part.
  EXPECT_TRUE(IsAfter(kFrame, mover, {1, 0.5}));
}

TEST_F(WaypointsTest, ADelayHoldsTheMoverButNotItsNextRun) {
  Path& path = Corner();
  path.waypoints[1]->Add<DelayWaypoint>().duration = 2;
  auto& mover = Travel(path, LoopType::Once);
  // The corner is reached after 1 second and held until 3, so at 2.9 the mover still stands there.
  EXPECT_TRUE(IsAfter(2.9, mover, {1, 0}));
  EXPECT_TRUE(IsAfter(0.6, mover, {1, 0.5}));
  // Starting on the delayed waypoint begins its 2 seconds at once. The new run comes when 0.25 of
  // them are left; were the old delay still alive, its end would fall within the 0.75 seconds
  // checked below.
  mover.Go(path, *path.waypoints[1]);
  Wait(1.75);
  mover.Go(path);
  EXPECT_TRUE(IsAfter(0.75, mover, {0.75, 0}));
}

TEST_F(WaypointsTest, DegeneratePathsLeaveTheMoverInPlace) {
  // No waypoint, a single one, two in the same place, and two so close that dividing by their
  // distance is risky.
  const std::vector<Vec2> shapes[] = {{}, {{0, 0}}, {{0, 0}, {0, 0}}, {{0, 0}, {1e-12, 0}}};
  for (const auto& places : shapes) {
    for (const LoopType type : {LoopType::Once, LoopType::Loop, LoopType::PingPong}) {
      for (const bool closedAndCurved : {false, true}) {
        Path& path = NewPath(places);
        path.isClosed = path.isCurved = closedAndCurved;
        path.linesCount = 0;
        auto& mover = Travel(path, type);
        EXPECT_TRUE(IsAfter(kFrame, mover, {0, 0}));
        // Removed at once, so that a leftover mover cannot add to the count of finishes later.
        mover.object().DestroyNow();
      }
    }
  }
  // Loops and ping-pongs have no end to report. Six fits the Once runs over the three shapes that
  // have a waypoint, each both open and closed.
  EXPECT_EQ(finishes, 6);
}

TEST_F(WaypointsTest, TheMoverFacesItsWay) {
  Path& path = NewPath({{0, 0}, {0, 1}, {-1, 1}});
  auto& turning = Travel(path, LoopType::Once);
  turning.alignToDirection = true;
  turning.rotationOffset = 10;
  // Travel has already started a run without these options, so the mover is sent off again. It
  // must face up at once, 90 degrees plus the offset of 10, before any time passes.
  turning.Go(path);
  EXPECT_NEAR(engine::ToEuler(turning.object().rotation()).z, 100, 0.01);
  auto& flipping = Travel(path, LoopType::PingPong);
  flipping.useFlipX = true;
  Wait(1.5);
  // The second part leads left: 180 plus 10.
  EXPECT_NEAR(engine::ToEuler(turning.object().rotation()).z, 190, 0.01);
  EXPECT_EQ(flipping.object().localScale().x, -1);
  Wait(1);
  // After 2.5 seconds the ping-pong has turned at the end, 2 units along, and heads right again.
  EXPECT_EQ(flipping.object().localScale().x, 1);

  // Standing still, a mover that waited at its start still turns to its first part.
  Path& waiting = NewPath({{0, 0}, {0, 1}});
  waiting.waypoints[0]->Add<DelayWaypoint>().duration = 1;
  auto& delayed = Travel(waiting, LoopType::Once);
  delayed.alignToDirection = true;
  delayed.Go(waiting);
  // At speed 0 the turn cannot come from movement, only from the end of the delay.
  delayed.SetSpeed(0);
  Wait(0.5);
  EXPECT_NEAR(engine::ToEuler(delayed.object().rotation()).z, 0, 0.01);
  Wait(1);
  EXPECT_NEAR(engine::ToEuler(delayed.object().rotation()).z, 90, 0.01);
}

TEST_F(WaypointsTest, ABodyIsSteeredByVelocitiesToTheVeryEnd) {
  auto& mover = Travel<Rigidbody2DMover>(Corner(), LoopType::Once);
  mover.alignToDirection = true;
  EXPECT_TRUE(IsAfter(1.5, mover, {1, 0.5}));
  EXPECT_NEAR(mover.object().Get<engine::Body2D>()->velocity().y, 1, 1e-3);
  EXPECT_NEAR(engine::ToEuler(mover.object().rotation()).z, 90, 1);
  mover.Pause();
  // The pause has to take the velocity away too, or physics would carry the body on.
  EXPECT_TRUE(IsAfter(1, mover, {1, 0.5}));
  mover.Resume();
  Wait(1);
  // Much tighter than IsAfter: the body must end on the last waypoint itself, not a frame's travel
  // beside it.
  EXPECT_NEAR(mover.object().position().y, 1, 1e-4);
  EXPECT_EQ(finishes, 1);
}

TEST_F(WaypointsTest, ACurveIsTheSameBothWaysAndIsDrawnOnce) {
  Path& path = NewPath({{0, 0}, {4, 0}});
  path.isCurved = true;
  path.SetHandle1(0, {0, 4, 0});
  // The curve arrives at point 1 by the mirror image of this handle, (4, 4). Halfway its height is
  // (3 * 4 + 3 * 4) / 8 = 3, hence the point (2, 3) below.
  path.SetHandle1(1, {4, -4, 0});
  for (const int from : {0, 1}) {
    // The start is captured first, then the part is begun, and only then can its length and points
    // be asked for.
    path.CapturePosition(*this, from);
    path.StartNextPart(*this, from, 1 - from, from == 0);
    EXPECT_NEAR(path.GetLength(*this, from, 1 - from, from == 0), 8, 0.02);
    EXPECT_LT(glm::distance(path.GetPoint(*this, 0.501f), Vec3(2, 3, 0)), 0.01);
  }
  EXPECT_NEAR(path.GetPoint(*this, 1).y, 0.008, 1e-4);
  EXPECT_THROW(path.GetPoint(*this, 1.1f), std::out_of_range);

  path.isClosed = true;
  const auto& line = path.object().Add<engine::LineRenderer>();
  path.object().Add<PathRenderer>();
  // One pass along the curve. The closing part from 1 back to 0 would only retrace it.
  EXPECT_EQ(line.positions.size(), 51u);
  EXPECT_EQ(line.sortingOrder, 10);
}

TEST_F(WaypointsTest, ARandomWaypointScattersInsideItsTurnedEllipse) {
  Path& path = NewPath({{5, 5}});
  auto& area = path.waypoints[0]->Add<RandomWaypoint>();
  area.radiusX = 4;
  area.radiusY = 1;
  area.rotation = 90;
  // Turned by 90 degrees, the long radius 4 lies along y. Dividing y by 4 makes the rim a unit
  // circle around (5, 5), so 1 means on the rim and less means inside.
  const auto reach = [](Vec3 p) { return glm::length(Vec2(p.x - 5, (p.y - 5) / 4)); };
  for (const Vec3& point : area.GetEllipsePoints()) EXPECT_NEAR(reach(point), 1, 1e-4);
  for (int i = 0; i < 50; ++i) EXPECT_LE(reach(path.CapturePosition(*this, 0)), 1.0001);
  // Each capture draws a new place, so a traveller must keep the one it got rather than ask again.
  EXPECT_NE(path.CapturePosition(*this, 0), path.CapturePosition(*this, 0));
}

}  // namespace
}  // namespace Jorvu::Waypoints
