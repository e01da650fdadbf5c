/*
 * Plays a coin gain on a counter, and puts big numbers in short form on a label. Init stores the
 * sum before and the gain, Play starts the burst, and its progress reports drive the text until
 * the burst finishes or a timer gives up on it. Both ways lead to End, which shows the full sum
 * and calls back. Init has to come before Play, because the burst and the counter work from its
 * numbers.
 */
#include "screens/shop/coin_widgets.h"

#include "core/math/math_util.h"
#include "core/numbers/numeric_extension.h"
#include "engine/base/format.h"
#include "play_field/effects/particle_layouts.h"
#include "presentation/animation/animation_extension.h"
#include "presentation/kit/kit.h"

using namespace Jorvu;
using engine::SceneObject;

void WidgetCoinBurst::Init(int before, int gain) {
  coinBefore = before;
  amount = gain;
  playing = false;
  SetCoinTotal(coinBefore);
  ResetVacuumTarget();
}

void WidgetCoinBurst::Play(engine::Callback<> finished) {
  // A timer left over from an earlier run would otherwise end this one early.
  CancelTimers();
  playing = true;
  onFinished = std::move(finished);
  VacuumParticles::ProgressCallback onProgress;
  if (updateMode == UpdateMode::Progress) onProgress = {this, &WidgetCoinBurst::OnProgress};
  coinBurst->Init(amount, true, {}, onProgress, {this, &WidgetCoinBurst::OnBurstFinished});
}

void WidgetCoinBurst::OnProgress(float progress) {
  // A burst whose last coins never arrive must still end.
  constexpr float kPatience = 0.5f;
  if (!playing) return;
  forceKillTween.Stop();
  // Past the halfway mark each report restarts the wait, so the timer fires when reports stop for
  // half a second. At 1 it is not set again, and the burst's own finish takes over.
  if (progress > 0.5f && progress < 1) {
    forceKillTween = TaskUtil::DelayCall(kPatience, {this, &WidgetCoinBurst::End});
  }
  if (animCoin) AnimationExtension::NormalPlay(*animCoin);
  // From 100 with a gain of 50, a progress of 0.5 shows 125.
  SetCoinTotal(coinBefore + RoundToInt(static_cast<float>(amount) * progress));
}

void WidgetCoinBurst::OnBurstFinished() {
  // The fallback timer must go first, or it could cut burstEndDelay short.
  CancelTimers();
  SetCoinTotal(coinBefore + amount);
  if (burstEndDelay <= 0) return End();
  delayCall = TaskUtil::DelayCall(burstEndDelay, {this, &WidgetCoinBurst::End});
}

void WidgetCoinBurst::End() {
  coinBurst->Stop();
  SetCoinTotal(coinBefore + amount);
  // Cleared before the callback, so that code run from there no longer sees a burst in play.
  playing = false;
  onFinished.CallOnce();
}

void WidgetCoinBurst::Stop(bool forceEnd) {
  onFinished = {};
  if (forceEnd) SetCoinTotal(coinBefore + amount);
  CancelTimers();
  playing = false;
}

void WidgetCoinBurst::CancelTimers() {
  delayCall.Stop();
  forceKillTween.Stop();
}

void WidgetCoinBurst::ResetVacuumTarget(SceneObject* target) {
  if (!target) target = animCoin ? &animCoin->object() : &object();
  coinBurst->SetVacuumTarget(target);
}

void WidgetCoinBurst::ResetRenderQueueModifierTarget(engine::Widget* target) {
  if (!target) target = rqTarget;
  if (!target) return;
  for (const auto& modifier : rqModifiers) modifier->SetTarget(target);
}

WidgetCoinBurst& AddCoinBurstCounter(SceneObject& parent, engine::Vec2 position,
                                     engine::Vec2 source) {
  engine::Label& label = kit::CoinPill(parent, "lblCoin", position);
  SceneObject& pill = *label.object().parent();
  auto& widget = pill.Add<WidgetCoinBurst>();
  widget.lblCoin = label;
  widget.animCoin = pill.Find("icon")->Add<engine::ClipPlayer>();
  widget.animCoin->clips = {"CoinBump"};
  widget.coinBurst = AddCoinBurst(parent, source, &widget.animCoin->object());
  return widget;
}

void WidgetFormattedNumber::Set(BigInteger value) {
  shown = std::move(value);
  const std::string number = NumericExtension::FormatNumber(shown);
  lblAmount->SetText(textTemplate.empty() ? number : engine::Format(textTemplate, number));
}
