/*
 * Launches bursts of particles, draws them to a target and reports each arrival.
 * ParticleBurstControl sets the size of a burst and hands the callbacks to VacuumParticles, if it
 * has one. That class steers the living particles every late frame and counts those that have
 * reached the target, until the burst is complete. ParticleSoundEmittor stands apart and only
 * watches the particle count of its system.
 */
#include "play_field/effects/particle_effects.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/math/math_util.h"
#include "engine/audio/audio.h"
#include "engine/base/time.h"

using engine::Callback;
using engine::Vec3;

void VacuumParticles::Init() {
  // Play, Clear and the first frame all come through here, so whichever is first finds the system.
  if (ps) return;
  ps = object().Get<engine::ParticleSystem>();
  Place();
}

void VacuumParticles::Play(StepCallback step, ProgressCallback progress, Callback<> finish) {
  Init();
  Place();
  SetCallbacks(std::move(step), std::move(progress), std::move(finish));
  isFinished = false;
  // Keeps OnFirstFrame from stopping a burst that was started before the first frame. The arrival
  // count is not reset here, so SetBurstAmount has to be called first.
  hasPlayed = true;
  SetEnabled(true);
}

void VacuumParticles::Clear() {
  Init();
  Stop();
  ps->Stop();
  ps->Clear();
}

void VacuumParticles::SetTarget(engine::SceneObject* target) {
  targetPos = target;
  Place();
}

void VacuumParticles::SetBurstAmount(int amount) {
  totalParticles = amount;
  finishedParticles = 0;
  isFinished = false;
  // Lets ReportArrivals notice that a callback has started another burst.
  ++burstNumber;
}

void VacuumParticles::SetCallbacks(StepCallback step, ProgressCallback progress,
                                   Callback<> finish) {
  onStep = std::move(step);
  onProgress = std::move(progress);
  onFinish = std::move(finish);
}

void VacuumParticles::OnFirstFrame() {
  Init();
  if (!autoPlay && !hasPlayed) Stop();
}

void VacuumParticles::OnLateFrame() {
  if (isFinished) return;
  Place();
  ReportArrivals(Steer());
}

// Every frame, because the target may still be moving in with its panel.
void VacuumParticles::Place() {
  if (ps) {
    ps->shape.position = {0, 0, shapeZ};
    ps->shape.radius = shapeRad;
    // The time to cross the whole depth at constant speed: depth 10 at speed 5 gives 2 seconds.
    ps->lifetime = {shapeZ / suctionVel, shapeZ / suctionVel};
  }
  if (targetPos) object().SetPosition(targetPos->position());
  const engine::SceneObject* parent = object().parent();
  if (!sourcePos || !parent) return;
  const Vec3 way = parent->ToLocal(sourcePos->position()) - object().localPosition();
  // Source and target coincide, which leaves no direction to look in and would give a scale of 0.
  if (way == Vec3()) return;
  object().SetLocalRotation(engine::LookRotation(way, {0, 0, -1}));
  // The origin is at the target and the z axis points to the source. At a distance of 300 with
  // shapeZ 10, the scale is 30, so the source lies at z = 10.
  object().SetLocalScale(glm::length(way) / shapeZ);
}

int VacuumParticles::Steer() {
  const auto time = static_cast<float>(engine::Time::time());
  int arrived = 0;
  for (engine::Particle& particle : ps->particles()) {
    if (particle.remainingLifetime <= 0) continue;
    const Vec3 p = particle.position;
    if (p.z <= 0) {
      // The lifetime of 0 makes the next pass skip this particle, so it is counted once.
      particle.remainingLifetime = 0;
      ++arrived;
      continue;
    }
    // With a positive exponent the sway dies out near the target: at half the depth, an exponent
    // of 2 leaves a quarter of it.
    const float wobble = std::pow(p.z / shapeZ, uDEccentricity) * suctionVel;
    // Aims at the origin with a fixed speed along z. From (2, 0, 4) at speed 2 the velocity is
    // (-1, 0, -2), which arrives in 2 seconds. The test above keeps z from being 0 here.
    particle.velocity = p * (-suctionVel / p.z);
    for (const int axis : {0, 1}) {
      particle.velocity[axis] +=
          wobble * sinMultiplier[axis] * std::sin(time * sinFrequency[axis] + p.z);
    }
    // One that starts beyond shapeZ would die on the way, and the burst would never finish.
    particle.remainingLifetime =
        std::max(particle.remainingLifetime, p.z / suctionVel + 2 * engine::Time::kMaxStep);
  }
  return arrived;
}

void VacuumParticles::ReportArrivals(int arrived) {
  // A callback may start a new burst or disable this object. Either one ends the reporting, or the
  // remaining arrivals would be credited to the wrong burst.
  const auto goesOn = [this, burst = burstNumber] {
    return burst == burstNumber && isActiveAndEnabled();
  };
  for (; arrived > 0 && finishedParticles < totalParticles && goesOn(); --arrived) {
    onStep(++finishedParticles);
    if (goesOn()) {
      onProgress(static_cast<float>(finishedParticles) / static_cast<float>(totalParticles));
    }
  }
  if (!goesOn() || totalParticles <= 0 || finishedParticles < totalParticles) return;
  // Set before the callback, so that a burst started inside it isn't marked as finished
  // afterwards.
  isFinished = true;
  onFinish();
}

void ParticleBurstControl::Init(int coins, bool play, VacuumParticles::StepCallback onStep,
                                VacuumParticles::ProgressCallback onProgress, Callback<> onFinish) {
  burstAmount = coins;
  // Small amounts are shown one to one. With a minimum of 5, scale 0.5 and 3 added, 5 coins give 5
  // particles and 20 give 13. A minimum of 0 or less scales every amount.
  if (burstAmountMin <= 0 || coins > burstAmountMin) {
    burstAmount = Jorvu::RoundToInt(burstAmountScale * static_cast<float>(coins)) + burstAmountAdd;
  }
  if (play) Play(burstAmount, std::move(onStep), std::move(onProgress), std::move(onFinish));
}

void ParticleBurstControl::Play(int particles, VacuumParticles::StepCallback onStep,
                                VacuumParticles::ProgressCallback onProgress, Callback<> onFinish) {
  if (particles <= 0) particles = burstAmountMin;
  object().SetActive(true);
  ps->emissionEnabled = true;
  // No steady emission, so the single burst at time 0 is all that appears.
  ps->rateOverTime = 0;
  ps->bursts = {{0, particles}};
  ps->Play();
  if (!vp) return;
  // Particles left over from an earlier burst would be counted as arrivals of this one.
  ps->Clear();
  // The system can't hold more than its maximum, and a higher total would never be reached: 500
  // asked with room for 200 counts to 200.
  vp->SetBurstAmount(std::min(particles, ps->maxParticles));
  vp->Play(std::move(onStep), std::move(onProgress), std::move(onFinish));
}

void ParticleBurstControl::Stop() {
  ps->Stop();
  ps->Clear();
  if (vp) vp->Clear();
}

void ParticleBurstControl::SetVacuumTarget(engine::SceneObject* target) {
  if (vp) vp->SetTarget(target);
}

// Without a vacuum the callbacks are dropped. Play replaces all three, so those set here last only
// until the next one.
void ParticleBurstControl::SetCallbacks(VacuumParticles::StepCallback onStep,
                                        VacuumParticles::ProgressCallback onProgress,
                                        Callback<> onFinish) {
  if (vp) vp->SetCallbacks(std::move(onStep), std::move(onProgress), std::move(onFinish));
}

void ParticleBurstControl::SetOnStepCallback(VacuumParticles::StepCallback onStep) {
  if (vp) vp->SetOnStepCallback(std::move(onStep));
}

void ParticleBurstControl::SetOnProgressCallback(VacuumParticles::ProgressCallback onProgress) {
  if (vp) vp->SetOnProgressCallback(std::move(onProgress));
}

void ParticleBurstControl::SetOnFinishCallback(Callback<> onFinish) {
  if (vp) vp->SetOnFinishCallback(std::move(onFinish));
}

void ParticleSoundEmittor::OnFirstFrame() {
  if (!ps) ps = object().Get<engine::ParticleSystem>();
}

void ParticleSoundEmittor::OnFrame() {
  const int count = ps->particleCount();
  const int before = std::exchange(numberOfParticles, count);
  // Only the net change in a frame counts: three births and three deaths together are silent, and
  // a rise from 5 to 8 plays the birth sound once.
  const std::string& sound = count > before ? birthSound : deathSound;
  if (count != before && !sound.empty()) engine::Audio::Play(sound);
}
