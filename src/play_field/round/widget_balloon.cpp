/*
 * Shows at most one speech balloon at a time, hiding all three on each change of state before
 * playing the one that fits, and sets the fence's clip to match.
 */
#include "play_field/round/widget_balloon.h"

#include "presentation/animation/animation_extension.h"

void WidgetBalloon::HideBalloons() {
  for (const auto& balloon : {animBalloonFind, animBalloonHurry, animBalloonGood}) {
    balloon->object().SetActive(false);
  }
}

void WidgetBalloon::ChangeState(BalloonState newState, engine::Callback<> onEnd) {
  HideBalloons();
  state = newState;
  const bool hurries = state == BalloonState::HURRY_UP;
  texFence->color = engine::kWhite;
  Jorvu::AnimationExtension::NormalPlay(*animFence, hurries ? "LAnimFenceHurry" : "LAnimFenceIdle");
  engine::Ref<Jorvu::AnimationEndListener> balloon;
  switch (state) {
    case BalloonState::FIND: balloon = animBalloonFind; break;
    case BalloonState::HURRY_UP:
      balloon = useHurryUpMessage ? animBalloonHurry : animBalloonFind;
      break;
    case BalloonState::GOOD: balloon = animBalloonGood; break;
    default: break;
  }
  // NONE selects no balloon, so its callback is dropped and nothing waiting on it would go on.
  if (balloon) balloon->Play(std::move(onEnd));
}
