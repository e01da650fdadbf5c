/*
 * Starts, stops and recycles the pooled pictures. Each goes back to its pool without the tweens,
 * listeners or pace of its last user, because the next user gets the same object.
 */
#include "play_field/birds/pooled_sprites.h"

#include "core/math/math_util.h"
#include "core/scene/object_pool.h"
#include "engine/base/format.h"
#include "engine/tween/tween.h"
#include "game_data/tables/game_settings.h"

using namespace Jorvu;

void PooledSprite::Release() {
  // Must come before recycling, or an old tween could go on moving the object for its next user.
  engine::Tweens::KillAllOf(*this);
  ObjectPoolExtensions::Recycle(object());
}

void BirdSprite::Play(bool useRandomPlay, engine::Callback<> onComplete) {
  const GameSettings& settings = GameSettings::instance();
  if (!useRandomPlay) return Play(settings.animSpeed, false, std::move(onComplete));
  const float pace =
      MathUtil::RandomRangeFloat(settings.animSpeedScaleMin, settings.animSpeedScaleMax);
  // A usual rate of 10 with a drawn pace of 1.25 is rounded to 13 frames per second.
  Play(RoundToInt(static_cast<float>(settings.animSpeed) * pace), MathUtil::RandomBool(),
       std::move(onComplete));
}

void BirdSprite::Play(int rate, bool mirrored, engine::Callback<> onComplete) {
  animUnit->framesPerSecond = rate;
  sprUnit->flip = mirrored ? engine::Sprite::Flip::Horizontal : engine::Sprite::Flip::None;
  // Listeners are added, not replaced, so they pile up until Release clears them.
  animUnit->onComplete.Add(std::move(onComplete));
  Play();
}

void BirdSprite::Stop() {
  animUnit->ResetToBeginning();
  animUnit->Pause();
}

void BirdSprite::ToImage() {
  Play(false);
  Stop();
}

void BirdSprite::Release() {
  animUnit->ClearEventHandles();
  // The next user may only restart it, and must not inherit the field's mirror and pace.
  Play(false);
  PooledSprite::Release();
}

void ScorePopup::Init(int score) {
  lblScore->SetText(engine::Format("+{0}", score));
  anim->Play({this, &ScorePopup::Release});
}

void ScorePopup::Release() {
  // Also called by the clip's own end.
  anim->Stop();
  ObjectPoolExtensions::Recycle(object());
}
