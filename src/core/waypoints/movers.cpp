/*
 * Moves objects along paths by turning elapsed time into distance and distance into a place on the
 * current part. Each update first banks the distance since the last one, then ends a wait that is
 * due, uses up whole parts and places the object on the part that remains. Reaching a waypoint
 * either starts a wait, starts the next part or finishes the run. The body variant keeps this
 * logic and replaces the clock and the way a point is reached.
 */
#include "core/waypoints/movers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/math/math_util.h"
#include "engine/base/time.h"
#include "engine/render/camera.h"

namespace Jorvu::Waypoints {

using engine::Vec3;

void WaypointsMover::SetSpeed(float value) {
  // Distance up to now is banked at the old speed; the new one counts only from here.
  CatchUp();
  unitsPerSecond = value;
}

void WaypointsMover::Go(Path& newPath, int startWaypointIndex) {
  const bool empty = newPath.waypoints.empty();
  // An index outside a path that has waypoints throws here, before the old path is replaced.
  startWaypoint = empty ? nullptr : newPath.waypoints.at(startWaypointIndex).get();
  path = newPath;
  Run();
}

void WaypointsMover::Go(Path& newPath, const engine::SceneObject& waypoint) {
  Go(newPath, newPath.GetIndex(&waypoint));
}

void WaypointsMover::Pause() {
  CatchUp();
  if (!std::exchange(isPaused, true)) OnPause();
}

void WaypointsMover::Resume() {
  // Must run while isPaused is still set: it moves travelledAt to now without adding distance, so
  // the paused time is dropped.
  CatchUp();
  if (std::exchange(isPaused, false)) OnResume();
}

std::vector<Guide> WaypointsMover::GetGuides() const {
  const engine::Camera* camera = engine::Camera::main();
  const Vec3 at = object().position();
  const Vec3 ahead = at + direction * (camera ? camera->orthographicSize : 1) / 2.0f;
  std::vector<Guide> guides{{{at, ahead}, {0, 0, 1, 1}}};
  if (pathData) guides.push_back({pathData->drawPoints, pathData->color});
  return guides;
}

void WaypointsMover::OnCreate() {
  startScale = object().localScale();
  if (path) Run();
}

void WaypointsMover::OnUpdate() {
  if (isPaused || !path) return;
  // Comes before the wait is ended, so that the time spent waiting adds no distance. A wait that
  // ran out during a pause ends in the first update after it.
  CatchUp();
  bool setsOut = false;
  if (waitEnd && Now() >= *waitEnd) {
    waitEnd.reset();
    StartRunning();
    if (!StartNextPart()) return;
    setsOut = true;
  }
  if (!isRunning) return;
  UpdateMovement();
  if (setsOut) InitializeStartDirection();
  AlignToDirection();
  UpdateFlips();
}

double WaypointsMover::Now() const { return engine::Time::time(); }

void WaypointsMover::SetRotationAngle(float angle) {
  object().SetRotation(engine::AngleAxis(angle, {0, 0, 1}));
}

void WaypointsMover::Run() {
  isForwardDirection = true;
  passedWaypointsCount = 0;
  travelled = 0;
  travelledAt = Now();
  waitEnd.reset();
  if (path->waypoints.empty()) return StopRunning();
  StartRunning();
  targetIndex = path->GetIndex(startWaypoint);
  // The captured start point is also what StartNextPart needs as the beginning of the first part.
  object().SetPosition(path->CapturePosition(*this, targetIndex));
  if (!OnWaypointReached()) return;
  UpdateMovement();
  InitializeStartDirection();
}

void WaypointsMover::InitializeStartDirection() {
  if (passedWaypointsCount != 1 || !alignToDirection || !isRunning || partLength == 0) return;
  // The object still stands at the start, where its last step has no useful direction, so it looks
  // a hundredth of the part ahead.
  direction = UnitDirection(path->GetPoint(*this, 0.01f) - object().position());
  AlignToDirection();
}

void WaypointsMover::CatchUp() {
  const double seconds = Now() - std::exchange(travelledAt, Now());
  // The clock mark moves even when nothing is added, so time spent stopped, paused or without
  // speed is never made up later.
  if (isRunning && !isPaused && unitsPerSecond > 0) travelled += unitsPerSecond * seconds;
}

void WaypointsMover::UpdateMovement() {
  // A path of next to no length would be circled without end. Past these bounds the mover gives up
  // the distance that it is still owed.
  constexpr int kMaxPartsPerStep = 10'000;
  int emptyPartsInARow = 0;
  // Uses up whole parts. With 5 units travelled and parts of length 2, two parts are passed and 1
  // unit is left, which is fraction 0.5 of the third. A part of length zero is passed at once, so
  // the division after the loop never meets zero.
  for (int parts = 0; travelled > partLength || partLength == 0; ++parts) {
    emptyPartsInARow = partLength == 0 ? emptyPartsInARow + 1 : 0;
    if (parts > kMaxPartsPerStep || emptyPartsInARow > 2 * path->waypointsCount()) {
      travelled = 0;
      return;
    }
    if (isJumping) {
      // Set directly, since a body's UpdatePoint would only give it a velocity towards the point.
      // The UpdatePoint that follows aims at the place already reached, which leaves a body with
      // no velocity.
      object().SetPosition(path->CapturePosition(*this, targetIndex));
      UpdatePoint(object().position());
    } else {
      UpdatePoint(1.0f);
    }
    travelled -= partLength;
    // When the mover starts to wait, the distance left over stays in travelled and is used on the
    // part after the wait.
    if (!OnWaypointReached()) return;
  }
  UpdatePoint(static_cast<float>(travelled / partLength));
}

void WaypointsMover::UpdatePoint(float fraction) {
  const Vec3 point = path->GetPoint(*this, fraction);
  // Taken before the move, while the object is still at its old place.
  direction = UnitDirection(point - object().position());
  UpdatePoint(point);
}

bool WaypointsMover::OnWaypointReached() {
  // Until StartNextPart runs, targetIndex names the waypoint just reached.
  if (!path->HasDelay(targetIndex)) return StartNextPart();
  StopRunning();
  waitEnd = Now() + path->GetDelay(targetIndex);
  return false;
}

bool WaypointsMover::StartNextPart() {
  if (loopType == LoopType::Once && IsAtEndOfRun()) {
    Finish();
    return false;
  }
  // The direction must be settled before the next index is chosen from it.
  if (loopType == LoopType::PingPong) TurnAroundIfDue();
  isJumping = loopType == LoopType::Loop && isForwardDirection && IsAtLastWaypoint();
  const int count = path->waypointsCount();
  const int from = targetIndex;
  // Adding count keeps the remainder from going negative: backwards from 0 of 4 gives (0 + 4 - 1)
  // % 4 = 3.
  targetIndex = (from + count + (isForwardDirection ? 1 : -1)) % count;
  // Only the first few counts matter, so the count stops rather than overflow.
  passedWaypointsCount = std::min(passedWaypointsCount, 1) + 1;
  partLength = 0;
  if (!isJumping) {
    path->StartNextPart(*this, from, targetIndex, isForwardDirection);
    partLength = path->GetLength(*this, from, targetIndex, isForwardDirection);
  }
  return true;
}

void WaypointsMover::TurnAroundIfDue() {
  if (isForwardDirection ? IsAtEndOfRun() : targetIndex == 0) {
    isForwardDirection = !isForwardDirection;
  }
}

bool WaypointsMover::IsAtLastWaypoint() const {
  return !path->isClosed && targetIndex == path->waypointsCount() - 1;
}

bool WaypointsMover::IsAtEndOfRun() const {
  // A closed run ends at waypoint 0, but not when it has only just started there, hence the count.
  return IsAtLastWaypoint() || (path->isClosed && targetIndex == 0 && passedWaypointsCount > 0);
}

void WaypointsMover::Finish() {
  // Stopping comes before the event, so a handler that calls Go leaves the mover running.
  StopRunning();
  onFinished(*this);
  if (destroyWhenFinished) object().Destroy();
}

void WaypointsMover::AlignToDirection() {
  if (!alignToDirection || direction == Vec3()) return;
  const float angle = MathUtil::Angle({1, 0, 0}, {direction.x, direction.y, 0});
  SetRotationAngle((direction.y > 0 ? angle : -angle) + rotationOffset);
}

void WaypointsMover::UpdateFlips() {
  for (const int axis : {0, 1}) {
    Vec3 scale = object().localScale();
    // Positive while the object faces as it was set up. With a start scale of -2 and a move
    // towards negative x, facing is 2 and the product negative, so the scale becomes 2.
    const float facing = startScale[axis] < 0 ? -scale[axis] : scale[axis];
    if (!(axis == 0 ? useFlipX : useFlipY) || facing * direction[axis] >= 0) continue;
    scale[axis] = -scale[axis];
    object().SetLocalScale({scale.x, scale.y, 0});
  }
}

engine::Body2D& Rigidbody2DMover::rb() const {
  return *engine::Ref<engine::Body2D>(object().Get<engine::Body2D>());
}

void Rigidbody2DMover::OnFixedStep() {
  // The clock advances before OnUpdate reads it through Now, so each update covers one fixed step.
  fixedTime += engine::Time::kFixedStep;
  OnUpdate();
}

void Rigidbody2DMover::StartRunning() {
  WaypointsMover::StartRunning();
  rb().SetVelocity({});
}

// The velocity is read before the body sleeps. UpdatePoint made it the gap divided by one step, so
// multiplying by the step lands on the point.
void Rigidbody2DMover::StopRunning() {
  WaypointsMover::StopRunning();
  // Asleep, the body would miss the last step to its waypoint.
  object().SetPosition(object().position() + Vec3(rb().velocity() * engine::Time::kFixedStep, 0));
  rb().Sleep();
}

void Rigidbody2DMover::SetRotationAngle(float angle) {
  float turn = angle - engine::ToEuler(object().localRotation()).z;
  if (turn <= -180) turn += 360;
  // Below a tenth of a degree the body stops turning. Otherwise a turn of 20 at rotationSpeed 10
  // gives 200.
  rb().SetAngularVelocity(std::abs(turn) < 0.1f ? 0 : turn * rotationSpeed);
}

void Rigidbody2DMover::UpdatePoint(Vec3 point) {
  // The velocity that closes the whole gap in one fixed step.
  rb().SetVelocity((point - object().position()) / engine::Time::kFixedStep);
}

}  // namespace Jorvu::Waypoints
