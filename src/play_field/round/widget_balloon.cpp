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
  if (state == BalloonState::NONE) return;
  const auto& balloon = state == BalloonState::GOOD    ? animBalloonGood
                        : hurries && useHurryUpMessage ? animBalloonHurry
                                                       : animBalloonFind;
  balloon->Play(std::move(onEnd));
}
