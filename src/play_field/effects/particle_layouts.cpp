/*
 * Builds ready-made particle effects as new children of a parent, all drawn from the "ui" atlas at
 * one sorting order. The coin burst nests two objects: the outer one carries the burst control,
 * the inner one the particle system, its suction and its sounds, and the control reaches the
 * system and the suction through references set here. Confetti and feathers are single systems
 * with one burst at time 0.
 */
#include "play_field/effects/particle_layouts.h"

using engine::Color;
using engine::ParticleSystem;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int kOverWidgets = 10000;

ParticleSystem& AddParticles(SceneObject& object, std::string_view sprites) {
  auto& particles = object.Add<ParticleSystem>();
  particles.SetFrames(engine::Atlas::Get("ui"), sprites);
  particles.sortingOrder = kOverWidgets;
  return particles;
}

}  // namespace

ParticleBurstControl& AddCoinBurst(SceneObject& parent, Vec2 position, SceneObject* target) {
  SceneObject& source = parent.AddChild("coinBurst", position);
  SceneObject& stream = source.AddChild("coins");

  ParticleSystem& coins = AddParticles(stream, "coin_f");
  coins.framesPerSecond = 14;
  coins.pixelSize = {4, 6};
  // With the control's default scale and addend, 550 coins fill this: 0.1 × 550 + 5 = 60.
  coins.maxParticles = 60;

  auto& vacuum = stream.Add<VacuumParticles>();
  vacuum.autoPlay = false;
  // The particles start at the default shapeZ of 10, so at 9 units a second they arrive after
  // about 1.1 seconds.
  vacuum.suctionVel = 9;
  vacuum.shapeRad = 2.5f;
  vacuum.sinMultiplier = {0.8f, 0};
  vacuum.targetPos = target;
  // The outer object marks the start, since the stream's own object is moved onto the target.
  vacuum.sourcePos = source;

  auto& sounds = stream.Add<ParticleSoundEmittor>();
  sounds.birthSound = "SFX_Coin_Burst";
  sounds.deathSound = "SFX_Coin_Collect";

  auto& burst = source.Add<ParticleBurstControl>();
  burst.ps = coins;
  burst.vp = vacuum;
  return burst;
}

ParticleSystem& AddConfetti(SceneObject& parent, Vec2 position) {
  ParticleSystem& confetti = AddParticles(parent.AddChild("confetti", position), "confetti");
  confetti.bursts = {{0, 70}};
  confetti.shape.radius = 60;
  confetti.lifetime = {1.6f, 2.6f};
  confetti.speed = {700, 2200};
  confetti.direction = {35, 145};
  confetti.spin = {-540, 540};
  confetti.pixelSize = {5, 8};
  confetti.colors = {Color::FromRgb(0xf2564b), Color::FromRgb(0xffd23f), Color::FromRgb(0x4fa8f0),
                     Color::FromRgb(0x6fcf4f), Color::FromRgb(0xff9ecb), engine::kWhite};
  confetti.gravity = {0, -1300, 0};
  confetti.drag = 2.5f;
  confetti.fadeSeconds = 0.5f;
  return confetti;
}

ParticleSystem& AddFeatherBurst(SceneObject& parent, Vec2 position) {
  ParticleSystem& feathers = AddParticles(parent.AddChild("feathers", position), "feather");
  feathers.bursts = {{0, 9}};
  feathers.shape.radius = 24;
  feathers.lifetime = {0.6f, 1};
  feathers.speed = {400, 900};
  feathers.spin = {-240, 240};
  feathers.pixelSize = {3, 4};
  feathers.gravity = {0, -600, 0};
  feathers.drag = 5;
  feathers.fadeSeconds = 0.3f;
  return feathers;
}
