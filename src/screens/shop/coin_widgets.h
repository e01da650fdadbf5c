#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/numbers/big_integer.h"
#include "core/timing/task.h"
#include "engine/clip/clip_player.h"
#include "engine/ui/label.h"
#include "play_field/effects/particle_effects.h"
#include "presentation/render/render_queue_modifier.h"

// Bursts coins into a counter, which counts up as they arrive. It only shows a gain: the balance is
// the caller's to change.
class WidgetCoinBurst : public engine::Component {
 public:
  enum class UpdateMode { Progress = 0, Step = 1 };
  using Formatter = std::function<std::string(int)>;

  bool isPlaying() const { return playing; }

  void Init(int before, int gain);
  void Play(engine::Callback<> finished = {});
  // The finish callback does not come. With `forceEnd` the counter shows the final sum.
  void Stop(bool forceEnd);

  void SetFormatter(Formatter value) { formatter = std::move(value); }
  void SetCoinTotal(int total) { lblCoin->SetText(formatter(total)); }
  // Without a target, the coins fly to the coin icon, or else to this object.
  void ResetVacuumTarget(engine::SceneObject* target = nullptr);
  void ResetRenderQueueModifierTarget(engine::Widget* target = nullptr);

  engine::Ref<engine::Label> lblCoin;
  // On the coin icon; optional.
  engine::Ref<engine::ClipPlayer> animCoin;
  engine::Ref<ParticleBurstControl> coinBurst;
  // In Step mode the counter waits for the end.
  UpdateMode updateMode = UpdateMode::Progress;
  float burstEndDelay = 0.1f;
  std::vector<engine::Ref<Jorvu::RenderQueueModifier>> rqModifiers;
  engine::Ref<engine::Widget> rqTarget;

 private:
  void OnProgress(float progress);
  void OnBurstFinished();
  void End();
  void CancelTimers();

  bool playing = false;
  Formatter formatter = [](int value) { return std::to_string(value); };
  int coinBefore = 0;
  int amount = 0;
  Jorvu::Task delayCall, forceKillTween;
  engine::Callback<> onFinished;
};

// A coin counter at `position`, fed by coins that burst from `source`; both in the parent's space.
WidgetCoinBurst& AddCoinBurstCounter(engine::SceneObject& parent, engine::Vec2 position,
                                     engine::Vec2 source);

// Shows a number of any size in the short form, such as "1,235M".
class WidgetFormattedNumber : public engine::Component {
 public:
  const Jorvu::BigInteger& amount() const { return shown; }
  void Init(Jorvu::BigInteger value) { Set(std::move(value)); }
  void Set(Jorvu::BigInteger value);

  engine::Ref<engine::Label> lblAmount;
  // A format around the number; may be empty.
  std::string textTemplate;

 private:
  Jorvu::BigInteger shown;
};
