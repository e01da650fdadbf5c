#pragma once

#include <optional>
#include <vector>

#include "core/waypoints/path.h"
#include "engine/base/callback.h"
#include "engine/physics/body.h"

namespace Jorvu::Waypoints {

enum class LoopType { Once = 0, Loop = 1, PingPong = 2 };

// Moves its object along a Path at a constant speed, waiting where a waypoint has a delay. It
// counts the distance it has covered, not the time it set out, so a pause or a new speed never
// makes it jump. Without a path, or on an empty one, it stays where it is.
class WaypointsMover : public engine::Component {
 public:
  static constexpr float INITIAL_SPEED = 0.139139f;

  // World units a second. At zero or below the mover stands still.
  float speed() const { return unitsPerSecond; }
  void SetSpeed(float value);

  // Starts afresh and forwards, whatever the mover was doing; only a pause holds.
  void Go(Path& newPath, int startWaypointIndex = 0);
  void Go(Path& newPath, const engine::SceneObject& waypoint);
  void Pause();
  void Resume();
  bool IsPaused() const { return isPaused; }

  // The way the mover heads, and the lines of pathData.
  std::vector<Guide> GetGuides() const;

  engine::Ref<Path> path;
  engine::Ref<engine::SceneObject> startWaypoint;
  std::optional<PathData> pathData;
  LoopType loopType = LoopType::Loop;
  bool destroyWhenFinished = false;
  // Turns the object's x axis, plus rotationOffset degrees, the way it moves.
  bool alignToDirection = false;
  float rotationOffset = 0;
  // Mirrors the object while it moves against that axis.
  bool useFlipX = false;
  bool useFlipY = false;
  // Of the last step.
  engine::Vec3 direction;
  // At the end of a Once run.
  engine::Event<WaypointsMover&> onFinished;

 protected:
  void OnCreate() override;
  void OnFrame() override { OnUpdate(); }
  void OnUpdate();

  // The game time at which the mover is being stepped.
  virtual double Now() const;
  virtual void StartRunning() { isRunning = true; }
  virtual void StopRunning() { isRunning = false; }
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void SetRotationAngle(float angle);
  virtual void UpdatePoint(engine::Vec3 point) { object().SetPosition(point); }

 private:
  void Run();
  void CatchUp();
  void UpdateMovement();
  void UpdatePoint(float fraction);
  // These two are false when the mover does not go on: it waits, or it has finished.
  bool OnWaypointReached();
  bool StartNextPart();
  void TurnAroundIfDue();
  // At the start of the first part, so that the object faces the path from the outset.
  void InitializeStartDirection();
  bool IsAtLastWaypoint() const;
  bool IsAtEndOfRun() const;
  void Finish();
  void AlignToDirection();
  void UpdateFlips();

  float unitsPerSecond = INITIAL_SPEED;
  engine::Vec2 startScale{1};
  bool isRunning = false;
  bool isPaused = false;
  bool isForwardDirection = true;
  int targetIndex = 0;
  // Parts started since the run began: 0, 1, or 2 for more.
  int passedWaypointsCount = 0;
  // Zero for the jump from the end of an open loop back to its start.
  float partLength = 0;
  bool isJumping = false;
  // Along the current part, as of travelledAt.
  double travelled = 0;
  double travelledAt = 0;
  std::optional<double> waitEnd;
};

// A mover that steers its object's Body2D by velocities, in the physics steps.
class Rigidbody2DMover : public WaypointsMover {
 public:
  // The share of the angle still to turn that the body covers in a second.
  float rotationSpeed = 10;

 protected:
  void OnFrame() override {}
  void OnFixedStep() override;

  double Now() const override { return fixedTime; }
  void StartRunning() override;
  void StopRunning() override;
  void OnPause() override { rb().Sleep(); }
  void OnResume() override { rb().WakeUp(); }
  void SetRotationAngle(float angle) override;
  void UpdatePoint(engine::Vec3 point) override;

 private:
  engine::Body2D& rb() const;

  double fixedTime = 0;
};

}  // namespace Jorvu::Waypoints
