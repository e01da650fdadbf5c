#pragma once

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "presentation/animation/animation_end_listener.h"
#include "presentation/animation/widget_sprite_animation.h"

// A picture that TemplatePool hands out. Whoever spawned it gives it back with Release.
class PooledSprite : public engine::Component {
 public:
  void SetDepth(int depth) { sprUnit->depth = depth; }
  // Also ends the tweens that it is the receiver of, so that its next user finds it at rest.
  virtual void Release();

  engine::Ref<engine::Sprite> sprUnit;
};

// An animated bird, in colour or gray. It stands with its feet on its object's position, one unit
// to an art pixel, so its holder is scaled by 4 or more.
class BirdSprite : public PooledSprite {
 public:
  // Goes on from the first frame.
  void Play() { animUnit->ResetToBeginning(); }
  // At the usual rate, or else at a random one and mirrored by chance.
  void Play(bool useRandomPlay, engine::Callback<> onComplete = {});
  void Play(int rate, bool mirrored, engine::Callback<> onComplete = {});
  // On the first frame.
  void Stop();
  void ToImage();
  void Release() override;

  int framesPerSecond() const { return animUnit->framesPerSecond; }
  bool flip() const { return sprUnit->flip == engine::Sprite::Flip::Horizontal; }

  engine::Ref<Jorvu::WidgetSpriteAnimation> animUnit;
};

class CoinSprite : public PooledSprite {
 public:
  void Play() { animUnit->ResetToBeginning(); }

  engine::Ref<Jorvu::WidgetSpriteAnimation> animUnit;
};

class TreasureSprite : public PooledSprite {};

// The gained score that floats up from a bird, and then goes back to its pool by itself.
class ScorePopup : public engine::Component {
 public:
  void Init(int score);
  void Release();

  engine::Ref<engine::Label> lblScore;
  engine::Ref<Jorvu::AnimationEndListener> anim;
};

// Gives a picture back, if there is one, and forgets it.
template <class T>
void ReleaseSprite(engine::Ref<T>& sprite) {
  if (T* held = std::exchange(sprite, nullptr)) held->Release();
}
