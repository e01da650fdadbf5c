#pragma once

#include <string_view>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

struct Particle {
  // In the space of the system's object.
  Vec3 position;
  Vec3 velocity;
  // At 0 the particle is gone.
  float remainingLifetime = 0;
  float age = 0;
  float degrees = 0;
  float spin = 0;
  float pixelSize = 4;
  // Where in the frames it started, 0 to 1.
  float phase = 0;
  Color color;
};

// Throws small sprites about, on game time and by the cosmetic generator. Particles move in the
// space of the system's object but are drawn flat and measured in its parent's units, so turning or
// scaling the object shapes only their paths. Switching the object off removes them.
class ParticleSystem : public Renderer {
 public:
  // Each new particle draws its own value between the two.
  struct Range {
    float min = 0, max = 0;
  };
  struct Burst {
    float time = 0;
    int count = 0;
  };
  // Particles start anywhere in this ball, stretched by `scale`.
  struct Shape {
    Vec3 position;
    float radius = 0;
    Vec3 scale{1};
  };

  // The frames become the atlas sprites whose names begin with the prefix; none is an error.
  void SetFrames(const Atlas& atlas, std::string_view prefix);

  // Emits from time 0; particles that are under way stay.
  void Play();
  // Emits no more; particles that are under way stay.
  void Stop() { emitting = false; }
  void Clear() { live.clear(); }
  // At once, whether it is playing or not.
  void Emit(int count);
  bool isPlaying() const { return emitting || particleCount() > 0; }

  int particleCount() const;
  // For scripts that steer them.
  std::vector<Particle>& particles() { return live; }

  void DrawWith(DrawContext& context, const Material& with) override;

  std::vector<const AtlasSprite*> frames;
  // Looping, each particle from a random frame. At 0 the frames run once over a particle's life.
  float framesPerSecond = 0;

  bool playOnEnable = false;
  bool emissionEnabled = true;
  // How long one play emits; a looping system then starts over.
  float duration = 1;
  bool loop = false;
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  int maxParticles = 200;

  Shape shape;
  Range lifetime{1, 1};
  Range speed;
  // Degrees, counter-clockwise from +x.
  Range direction{0, 360};
  // Degrees a second. Particles that spin start at any angle.
  Range spin;
  // Units per art pixel.
  Range pixelSize{4, 4};
  // Each particle is tinted with one of these.
  std::vector<Color> colors{kWhite};

  Vec3 gravity;
  // How quickly speed is lost, per second.
  float drag = 0;
  // A particle fades out over this many last seconds.
  float fadeSeconds = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Advance();
  void EmitDue(float seconds);
  const AtlasSprite& FrameOf(const Particle& particle) const;

  std::vector<Particle> live;
  float clock = 0;
  float owed = 0;
  bool emitting = false;
};

}  // namespace engine
