#pragma once

#include "engine/clip/clip_player.h"
#include "engine/ui/widget.h"
#include "presentation/animation/animation_end_listener.h"

enum class BalloonState { NONE, FIND, HURRY_UP, GOOD };

// The speech balloon that calls out the state of the wave, and the fence that trembles with it.
class WidgetBalloon : public engine::Component {
 public:
  // Without its own message, the hurry-up shows the FIND balloon again.
  void Init(bool useHurryUp) { useHurryUpMessage = useHurryUp; }
  // Calls back at the end of the balloon's clip; never for NONE.
  void ChangeState(BalloonState newState, engine::Callback<> onEnd = {});

  engine::Ref<Jorvu::AnimationEndListener> animBalloonFind, animBalloonHurry, animBalloonGood;
  engine::Ref<engine::ClipPlayer> animFence;
  engine::Ref<engine::Widget> texFence;
  BalloonState state = BalloonState::NONE;

 protected:
  void OnCreate() override { HideBalloons(); }

 private:
  void HideBalloons();

  bool useHurryUpMessage = false;
};
