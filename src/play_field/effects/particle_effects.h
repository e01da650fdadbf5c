#pragma once

#include <string>

#include "engine/render/particles.h"

// Draws the particles of the system on its object into that object's origin and reports each one
// that arrives. They start around (0, 0, shapeZ) and wobble less the nearer they come.
class VacuumParticles : public engine::Component {
 public:
  // With the number of particles that have arrived, and with their share of the burst.
  using StepCallback = engine::Callback<int>;
  using ProgressCallback = engine::Callback<float>;

  bool isAutoPlay() const { return autoPlay; }

  void Init();
  void Play(StepCallback step, ProgressCallback progress, engine::Callback<> finish);
  void Stop() { SetEnabled(false); }
  // Also removes the particles; the finish callback does not come.
  void Clear();

  // Moves the object onto the target.
  void SetTarget(engine::SceneObject* target);
  // Begins a new count of arrivals.
  void SetBurstAmount(int amount);
  void SetCallbacks(StepCallback step, ProgressCallback progress, engine::Callback<> finish);
  void SetOnStepCallback(StepCallback step) { onStep = std::move(step); }
  void SetOnProgressCallback(ProgressCallback progress) { onProgress = std::move(progress); }
  void SetOnFinishCallback(engine::Callback<> finish) { onFinish = std::move(finish); }

  bool autoPlay = true;
  // Along z, in units a second.
  float suctionVel = 5;
  float shapeZ = 10;
  float shapeRad = 1;
  // The higher, the sooner the wobble dies down.
  float uDEccentricity = 2;
  engine::Vec2 sinFrequency{1, 1};
  engine::Vec2 sinMultiplier{1, 1};
  engine::Ref<engine::SceneObject> targetPos;
  // When set, the object is kept turned and stretched so that the particles start here.
  engine::Ref<engine::SceneObject> sourcePos;

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  void Place();
  // Answers how many particles have just arrived.
  int Steer();
  void ReportArrivals(int arrived);

  engine::Ref<engine::ParticleSystem> ps;
  StepCallback onStep;
  ProgressCallback onProgress;
  engine::Callback<> onFinish;
  int totalParticles = 0;
  int finishedParticles = 0;
  // Tells a report that one of its callbacks has begun another burst.
  int burstNumber = 0;
  bool isFinished = false;
  bool hasPlayed = false;
};

// Fires one burst of particles whose size follows an amount of coins, and hands it to the suction.
class ParticleBurstControl : public engine::Component {
 public:
  // The particle count that the last Init worked out; -1 before the first.
  int amount() const { return burstAmount; }

  void Init(int coins, bool play, VacuumParticles::StepCallback onStep = {},
            VacuumParticles::ProgressCallback onProgress = {}, engine::Callback<> onFinish = {});
  // Takes the place of a burst that is still under way.
  void Play(int particles, VacuumParticles::StepCallback onStep = {},
            VacuumParticles::ProgressCallback onProgress = {}, engine::Callback<> onFinish = {});
  void Stop();

  // These do nothing without a suction.
  void SetVacuumTarget(engine::SceneObject* target);
  void SetCallbacks(VacuumParticles::StepCallback onStep,
                    VacuumParticles::ProgressCallback onProgress, engine::Callback<> onFinish);
  void SetOnStepCallback(VacuumParticles::StepCallback onStep);
  void SetOnProgressCallback(VacuumParticles::ProgressCallback onProgress);
  void SetOnFinishCallback(engine::Callback<> onFinish);

  engine::Ref<engine::ParticleSystem> ps;
  engine::Ref<VacuumParticles> vp;
  // Up to this many coins get a particle each; more get scale × coins + add.
  int burstAmountMin = 5;
  float burstAmountScale = 0.1f;
  int burstAmountAdd = 5;

 private:
  int burstAmount = -1;
};

// Plays one sound in a frame in which its system has gained particles, and another in one in which
// it has lost some.
class ParticleSoundEmittor : public engine::Component {
 public:
  // By default the system on the same object.
  engine::Ref<engine::ParticleSystem> ps;
  // Empty for none.
  std::string birthSound;
  std::string deathSound;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override { numberOfParticles = 0; }

 private:
  int numberOfParticles = 0;
};
