/*
 * Simulates particles and draws them as sprites. While the system is enabled, `Advance` runs in
 * the animation phase: it moves what is live, drops what has expired, and only then lets `EmitDue`
 * add new particles. `Emit` fills in a particle from the configured ranges, and `DrawWith` later
 * reads the same list without changing it. Playing concerns emission alone, so particles keep
 * moving after it ends.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/loop/application.h"

namespace engine {
namespace {

bool IsLive(const Particle& particle) { return particle.remainingLifetime > 0; }

float Pick(ParticleSystem::Range range) {
  return Lerp(range.min, range.max, Random::cosmetic().Value());
}

// Draws points from the enclosing cube until one falls inside the ball, which keeps the density
// even. The ball fills about 52% of the cube, so it takes about two tries on average.
Vec3 PickInsideUnitBall() {
  Vec3 point;
  do {
    point = {Pick({-1, 1}), Pick({-1, 1}), Pick({-1, 1})};
  } while (glm::dot(point, point) > 1);
  return point;
}

Vec2 UnitVector(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

}  // namespace

// The frames are pointers, not copies, so the atlas sprites must outlast their use here.
void ParticleSystem::SetFrames(const Atlas& atlas, std::string_view prefix) {
  frames.clear();
  for (const std::string& name : atlas.NamesStartingWith(prefix))
    frames.push_back(atlas.Find(name));
  if (frames.empty()) {
    Log::Error("The atlas '" + atlas.name() + "' has no particle '" + std::string(prefix) + "'.");
  }
}

void ParticleSystem::Play() {
  emitting = true;
  clock = 0;
  owed = 0;
}

void ParticleSystem::Emit(int count) {
  // The room left is worked out once: with 200 allowed and 195 live, a request for 10 makes 5. A
  // count of zero or less makes none.
  for (count = std::min(count, maxParticles - particleCount()); count > 0; --count) {
    // May move the list in memory, so references into `particles()` do not survive an emission.
    Particle& particle = live.emplace_back();
    particle.position = shape.position + PickInsideUnitBall() * shape.scale * shape.radius;
    particle.velocity = Vec3(UnitVector(Pick(direction)), 0);
    particle.velocity *= Pick(speed);
    particle.remainingLifetime = Pick(lifetime);
    particle.spin = Pick(spin);
    if (particle.spin != 0) particle.degrees = Pick({0, 360});
    particle.pixelSize = Pick(pixelSize);
    particle.phase = Pick({0, 1});
    if (!colors.empty()) {
      particle.color = colors[Random::cosmetic().Range(0, static_cast<int>(colors.size()))];
    }
  }
}

int ParticleSystem::particleCount() const {
  return static_cast<int>(std::count_if(live.begin(), live.end(), IsLive));
}

void ParticleSystem::DrawWith(DrawContext& context, const Material& with) {
  if (frames.empty()) return;
  const SceneObject* parent = object().parent();
  const Vec3 unit = parent ? parent->placement().axisX : Vec3(1, 0, 0);
  for (const Particle& particle : live) {
    // Scripts can end a particle between two steps. The test also keeps the divisor in `FrameOf`
    // above zero.
    if (!IsLive(particle)) continue;
    const AtlasSprite& frame = FrameOf(particle);
    const Vec3 world = object().ToWorld(particle.position);
    const Vec2 middle = context.Project(world);
    // The length on the canvas of one art pixel, found by projecting a step along the parent's x
    // axis.
    const float pixel = glm::distance(context.Project(world + unit * particle.pixelSize), middle);
    // The angle is negated because y grows downwards on the canvas, while degrees count
    // counter-clockwise.
    const Vec2 right = UnitVector(-particle.degrees) * pixel;
    const Vec2 across = right * static_cast<float>(frame.rect.width);
    const Vec2 down = Vec2(-right.y, right.x) * static_cast<float>(frame.rect.height);
    const float fade = fadeSeconds > 0 ? Clamp01(particle.remainingLifetime / fadeSeconds) : 1;
    DrawSprite(context, with, frame, {middle - (across + down) / 2.f, across, down},
               particle.color.WithAlpha(particle.color.a * fade));
  }
}

void ParticleSystem::OnEnable() {
  Application::On(Phase::Animation).Add({this, &ParticleSystem::Advance});
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Application::On(Phase::Animation).Remove({this, &ParticleSystem::Advance});
  Stop();
  Clear();
}

void ParticleSystem::Advance() {
  const float seconds = Time::deltaTime();
  // Exponential decay makes the loss independent of the frame rate: two steps of half the length
  // keep the same share of speed as one whole step.
  const float speedKept = std::exp(-drag * seconds);
  for (Particle& particle : live) {
    particle.velocity = particle.velocity * speedKept + gravity * seconds;
    particle.position += particle.velocity * seconds;
    particle.degrees += particle.spin * seconds;
    particle.age += seconds;
    particle.remainingLifetime -= seconds;
  }
  std::erase_if(live, [](const Particle& particle) { return !IsLive(particle); });
  if (emitting) EmitDue(seconds);
}

void ParticleSystem::EmitDue(float seconds) {
  if (emissionEnabled) {
    for (const Burst& burst : bursts) {
      // The end of the step is excluded, so a burst that falls exactly between two steps goes off
      // once, in the later one.
      if (clock <= burst.time && burst.time < clock + seconds) Emit(burst.count);
    }
    owed += rateOverTime * seconds;
    Emit(static_cast<int>(owed));
    // Keeps the fraction for later steps. At 30 a second and steps of 0.016 s, 0.48, 0.96 and then
    // 1.44 are owed; the third step emits one and keeps 0.44.
    owed -= std::floor(owed);
  }
  clock += seconds;
  if (clock >= duration) {
    clock = 0;
    emitting = loop;
  }
}

const AtlasSprite& ParticleSystem::FrameOf(const Particle& particle) const {
  const auto count = static_cast<float>(frames.size());
  // With 8 frames at 10 a second, phase 0.5 and age 1 give 4 + 10 = 14, which wraps to frame 6.
  // Without a rate, age over whole life picks the frame, and 0.999 keeps the end of life on the
  // last frame instead of wrapping to the first.
  const float frame = framesPerSecond > 0 ? particle.phase * count + particle.age * framesPerSecond
                                          : 0.999f * count * particle.age /
                                                (particle.age + particle.remainingLifetime);
  return *frames[static_cast<size_t>(frame) % frames.size()];
}

}  // namespace engine
